#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace game {

/// Where on-screen controls meet game code: widgets write named axes and buttons, and the game reads them by name.
class VirtualInputRegistry {
public:
    /// Shared between the registry and the widget that writes it; either may let go first.
    class VirtualAxis {
    public:
        /// Makes an axis and registers it.
        static std::shared_ptr<VirtualAxis> Create(std::string name);

        explicit VirtualAxis(std::string name) : name(std::move(name)) {}

        const std::string& Name() const { return name; }
        void Update(float newValue) { value = newValue; }
        float GetValue() const { return value; }
        /// Unregisters the name, whichever axis has it.
        void Remove() const { UnRegisterVirtualAxis(name); }

    private:
        std::string name;
        float value = 0;
    };

    class VirtualButton {
    public:
        void Pressed();
        void Released();
        bool GetButton() const { return pressed; }
        bool GetButtonDown() const;
        bool GetButtonUp() const;

    private:
        static constexpr std::int64_t Never = -5;

        std::int64_t lastPressedFrame = Never;
        std::int64_t releasedFrame = Never;
        bool pressed = false;
    };

    /// A name that is taken logs an error, and stays with the first.
    static void RegisterVirtualAxis(std::shared_ptr<VirtualAxis> axis);
    static void RegisterVirtualButton(const std::string& name, std::shared_ptr<VirtualButton> button);
    static void UnRegisterVirtualAxis(const std::string& name);
    static void UnRegisterVirtualButton(const std::string& name);
    static std::shared_ptr<VirtualAxis> VirtualAxisReference(std::string_view name);

    /// An unknown axis reads 0. Virtual axes have no smoothing, so the three are alike.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
    static float GetVirtualOnlyAxis(std::string_view name, bool /*raw*/) { return GetAxis(name); }
    /// An unknown axis is made, and then stays.
    static void SetAxis(std::string_view name, float value);
    static void SetAxisPositive(std::string_view name) { SetAxis(name, 1); }
    static void SetAxisNegative(std::string_view name) { SetAxis(name, -1); }
    static void SetAxisZero(std::string_view name) { SetAxis(name, 0); }

    // Any use of a button makes it. Its edges hold for the whole frame in which they happened.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static void SetButtonDown(std::string_view name);
    static void SetButtonUp(std::string_view name);

    static engine::Vec3 mousePosition();
    static void SetVirtualMousePositionX(float value);
    static void SetVirtualMousePositionY(float value);
    static void SetVirtualMousePositionZ(float value);
};

using VirtualAxisPtr = std::shared_ptr<VirtualInputRegistry::VirtualAxis>;

}  // namespace game
