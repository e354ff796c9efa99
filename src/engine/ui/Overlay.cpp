/*
 * Draws in two ways: plain shapes are queued as closures and replayed through a flat batch, while
 * windows and widgets go to Dear ImGui. State for both lasts between calls, and the library's
 * context and frame begin only when a first widget asks for them. The order in a frame is
 * BeginFrame, then the drawing calls, then EndFrame, which completes the widgets and settles who
 * has the mouse, then Draw. Callers count y from the top, the engine from the bottom, so points
 * are flipped on the way through.
 */
#include "engine/ui/Overlay.h"

#include <imgui.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Time.h"
#include "engine/ui/FlatBatch.h"

namespace engine {
namespace {

constexpr int LabelPixels = 16;
constexpr std::size_t TextFieldRoom = 256;

/// The windows and their widgets, which are only set up once one is shown.
class Windows {
public:
    // The new context becomes the current one as long as there is no other, and GetIO below relies
    // on that.
    Windows() : context(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name the library does not save window positions to disk.
        io.IniFilename = nullptr;
        // The library reads KeysDown at the index stored here, so the engine's own key numbers
        // serve as indexes and must fit in that array. BeginFrame fills the same slots.
        for (const auto& [theirs, ours] : EditingKeys) io.KeyMap[theirs] = static_cast<int>(ours);
        Texture atlas{.Name = "overlay font", .Smooth = false};
        unsigned char* pixels = nullptr;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &atlas.Width, &atlas.Height);
        // The pixels belong to the library's atlas, so they are copied. The byte count comes from
        // the destination, whose elements must therefore be four bytes each, like an RGBA32 pixel.
        atlas.Pixels.resize(std::size_t(atlas.Width) * atlas.Height);
        std::memcpy(atlas.Pixels.data(), pixels, std::span(atlas.Pixels).size_bytes());
        font = std::make_shared<Texture>(std::move(atlas));
    }
    ~Windows() { ImGui::DestroyContext(context); }

    static void BeginFrame() {
        ImGuiIO& io = ImGui::GetIO();
        const Vec2 screen = Platform::ScreenSize();
        const bool isFree = Devices::Cursor() != CursorMode::Locked;
        io.DisplaySize = {screen.x, screen.y};
        // The library needs a time step above zero, which a first or very short frame might not
        // give.
        io.DeltaTime = std::max(Time::RealDelta(), 0.001f);
        // A locked cursor is put off the screen, so that it hovers over nothing. A free one is
        // flipped: y 1000 on a screen 1080 high becomes 80.
        io.MousePos =
            isFree ? ImVec2(Devices::PointerPosition().x, screen.y - Devices::PointerPosition().y) : ImVec2(-1, -1);
        io.MouseDown[0] = isFree && !Devices::Touches().empty();
        io.MouseWheel = Devices::WheelDelta();
        io.AddInputCharactersUTF8(Devices::TypedText().c_str());
        for (const auto& [theirs, ours] : EditingKeys) io.KeysDown[static_cast<int>(ours)] = Devices::IsHeld(ours);
        ImGui::NewFrame();
    }

    void Draw() const {
        const float height = Platform::ScreenSize().y;
        const ImDrawData& data = *ImGui::GetDrawData();
        for (const ImDrawList* list : std::span(data.CmdLists, data.CmdListsCount)) {
            for (const ImDrawCmd& command : list->CmdBuffer) {
                std::vector<FlatVertex> triangles;
                // Indexes count from the start of the list's vertex buffer. They are expanded into
                // plain triangles here, as the flat vertices are drawn without an index buffer.
                for (const ImDrawIdx index : std::span(list->IdxBuffer.Data + command.IdxOffset, command.ElemCount)) {
                    const ImDrawVert& vertex = list->VtxBuffer[index];
                    triangles.push_back(
                        {{vertex.pos.x, height - vertex.pos.y}, {vertex.uv.x, vertex.uv.y}, vertex.col});
                }
                // The clip holds left, top, right and bottom from the top of the screen. At height
                // 1080, (100, 50, 400, 250) becomes the lower left corner (100, 830) with size
                // (300, 200).
                const ImVec4 clip = command.ClipRect;
                Graphics::DrawFlat(triangles, font, {{clip.x, height - clip.w}, {clip.z - clip.x, clip.w - clip.y}});
            }
        }
    }

private:
    static constexpr std::pair<ImGuiKey_, Key> EditingKeys[] = {{ImGuiKey_Backspace, Key::Backspace},
                                                                {ImGuiKey_Enter, Key::Enter},
                                                                {ImGuiKey_LeftArrow, Key::Left},
                                                                {ImGuiKey_RightArrow, Key::Right}};

    ImGuiContext* context;
    TexturePtr font;
};

// `WidgetsInFrame` is true from the first widget until the next BeginFrame. `WantsMouse` changes
// only in EndFrame, so input handled early in a frame sees the previous frame's answer.
struct OverlayState {
    std::vector<std::function<void(ui::FlatBatch&)>> Shapes;
    std::unique_ptr<Windows> Widgets;
    bool WidgetsInFrame = false;
    bool WantsMouse = false;
};

OverlayState& State() { return ProcessState<OverlayState>(); }

void UseWidgets() {
    OverlayState& state = State();
    if (!state.Widgets) state.Widgets = std::make_unique<Windows>();
    // The exchange lets only the first widget of a frame begin it; a second NewFrame would discard
    // the widgets so far.
    if (!std::exchange(state.WidgetsInFrame, true)) Windows::BeginFrame();
}

/// A widget's label as the library wants it.
std::string Widget(std::string_view label) {
    // Callers pass the result straight to the library, so the frame has begun before the widget's
    // own function runs. The copy adds the closing zero that a string view may lack.
    UseWidgets();
    return std::string(label);
}

// The flip is its own inverse, so it also turns pointer positions into pixels from the top.
Vec2 FromTop(Vec2 point) { return {point.x, Platform::ScreenSize().y - point.y}; }

/// `pivot` is the share of the text's block, from its top left, that goes to the point.
void AddText(Vec2 point, Vec2 pivot, std::string_view text, Color color, int pixelSize) {
    // The closure runs later, in Draw, when the caller's view may have expired, so it owns a copy
    // of the text.
    State().Shapes.push_back([=, text = std::string(text)](ui::FlatBatch& batch) {
        const auto block = ui::TextBlock::Break(text, Typeface::Regular, pixelSize);
        batch.Transform = Mat4(1);
        batch.AddText(block, FromTop(point - block.Size * pivot), pivot.x, color);
    });
}

}  // namespace

void Overlay::Picture(Rect2 area, const TexturePtr& texture, Color tint, float degreesClockwise) {
    State().Shapes.push_back([=](ui::FlatBatch& batch) {
        // The origin is the area's centre and the quad reaches half its size each way, so it turns
        // about its middle. The angle is negated because positive angles turn counterclockwise
        // when y points up.
        batch.Transform = Compose({FromTop(area.Center()), 0}, FromEuler(0, 0, -degreesClockwise));
        batch.AddQuad({-area.Size * 0.5f, area.Size}, texture, {{0, 0}, {1, 1}}, tint);
    });
}

void Overlay::Box(Rect2 area, std::string_view label, Color fill) {
    Picture(area, nullptr, fill);
    AddText(area.Center(), Vec2(0.5f), label, colors::White, LabelPixels);
}

void Overlay::Label(Vec2 topLeft, std::string_view text, Color color, float pixelSize) {
    AddText(topLeft, {}, text, color, RoundToInt(pixelSize));
}

bool Overlay::Button(Rect2 area, std::string_view label) {
    // The shade is lighter while the pointer is inside the area.
    Box(area, label, colors::Grey.Shaded(area.Contains(FromTop(Devices::PointerPosition())) ? 0.8f : 0.5f));
    // Reports a press in the frame in which a finger lifts inside the area, wherever it went down.
    // Fingers with ids above the cursor's do not count.
    return std::ranges::any_of(Devices::Touches(), [&](const Touch& touch) {
        return touch.Phase == TouchPhase::Ended && touch.FingerId <= Devices::CursorFingerId &&
               area.Contains(FromTop(touch.Position));
    });
}

void Overlay::Window(std::string_view title, Rect2 area, const std::function<void()>& contents) {
    const std::string name = Widget(title);
    // Position and size apply only on first use, so the user can move and resize the window
    // afterwards.
    ImGui::SetNextWindowPos({area.Min.x, area.Min.y}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({area.Size.x, area.Size.y}, ImGuiCond_FirstUseEver);
    // The library rejects an empty name, and "##" shows as no title. Begin returns false for a
    // collapsed window, whose contents are skipped, but End must follow in either case.
    if (ImGui::Begin(name.empty() ? "##" : name.c_str())) Guarded(name, contents);
    ImGui::End();
}

void Overlay::Line(std::string_view text) { ImGui::TextUnformatted(Widget(text).c_str()); }

void Overlay::Separator() {
    UseWidgets();
    ImGui::Separator();
}

void Overlay::SameLine() {
    UseWidgets();
    ImGui::SameLine();
}

bool Overlay::Button(std::string_view label) { return ImGui::Button(Widget(label).c_str()); }
bool Overlay::Toggle(std::string_view label, bool& value) { return ImGui::Checkbox(Widget(label).c_str(), &value); }

bool Overlay::Slider(std::string_view label, float& value, float min, float max) {
    return ImGui::SliderFloat(Widget(label).c_str(), &value, min, max);
}

bool Overlay::TextField(std::string_view label, std::string& value) {
    // The spare zeros leave room to type up to 255 more bytes, with one kept for the terminator.
    // Reading back through `c_str` cuts off the unused rest.
    std::string buffer = value + std::string(TextFieldRoom, '\0');
    if (!ImGui::InputText(Widget(label).c_str(), buffer.data(), buffer.size())) return false;
    value = buffer.c_str();
    return true;
}

bool Overlay::Choice(std::span<const std::string> options, int& selected, int columns) {
    bool changed = false;
    for (int i = 0; i < std::ssize(options); ++i) {
        // With three columns, options 0, 3 and 6 start new rows. A column count below one is
        // treated as one, which also avoids dividing by zero.
        if (i % std::max(1, columns) != 0) SameLine();
        // `|=` does not short-circuit, so the remaining buttons are still drawn after one reports
        // a change.
        changed |= ImGui::RadioButton(Widget(options[i]).c_str(), &selected, i);
    }
    return changed;
}

bool Overlay::WantsMouse() { return State().WantsMouse; }

void Overlay::BeginFrame() {
    State().Shapes.clear();
    State().WidgetsInFrame = false;
}

void Overlay::EndFrame() {
    OverlayState& state = State();
    // Render may only follow a NewFrame, so a frame without widgets skips it and leaves the mouse
    // to the interface.
    if (state.WidgetsInFrame) ImGui::Render();
    state.WantsMouse = state.WidgetsInFrame && ImGui::GetIO().WantCaptureMouse;
}

void Overlay::Draw() {
    {
        ui::FlatBatch batch({{}, Platform::ScreenSize()});
        for (const auto& shape : State().Shapes) shape(batch);
    }
    // The flag implies that `Widgets` exists, since UseWidgets creates it before setting the flag.
    if (State().WidgetsInFrame) State().Widgets->Draw();
}

}  // namespace engine
