#pragma once

namespace content {

/// The stick and button pictures that the touch layouts name.
void RegisterLayoutPictures();

}  // namespace content
