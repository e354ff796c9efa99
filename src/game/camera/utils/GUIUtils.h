#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/math/Math.h"

namespace game {

/// Rows of a debug window. Each tells whether the user changed its value.
namespace GUIUtils {

bool SliderEdit(const std::string& label, float min, float max, float& value);
bool SliderEdit(const std::string& label, int min, int max, int& value);
bool Toggle(const std::string& label, bool& value);
bool String(const std::string& label, std::string& value);
bool Vector2(const std::string& label, engine::Vec2& value);
bool Vector3(const std::string& label, engine::Vec3& value);
bool Selection(const std::string& label, std::span<const std::string> options, int& index);
void Separator(const std::string& label);

}  // namespace GUIUtils

namespace Popup {

/// A button that unfolds into a list. Picking an entry folds it, runs the callback and gives true.
bool List(const std::string& label, std::span<const std::string> items, bool& showList, int& entry,
          const std::function<void()>& listCallBack = {});

}  // namespace Popup

}  // namespace game
