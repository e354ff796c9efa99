#pragma once

namespace content {

/// The builders of the scenes that come before play.

void BuildConsentScene();
void BuildMenuScene();
void BuildBenchmarkScene();

}  // namespace content
