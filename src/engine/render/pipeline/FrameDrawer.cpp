#include "engine/render/pipeline/FrameDrawer.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/pipeline/Stage.h"

namespace engine::render {
namespace {

struct QualityLevel {
    float DetailReach;
    /// Where the view's distance is short, from high up the ground below would lie beyond it: the main camera's reach
    /// is then at least so many times its height over the ground, out to `LongestReach` metres. Looking down from a
    /// height, it sees a patch of about that radius.
    float ReachPerHeight = 0;
    float LongestReach = 0;
    int ShadowResolution = 0;
    float ShadowWidth = 0;  ///< Metres.
    bool Multisampled = false;
    /// Point lights shade each pixel that they reach, which a software driver pays dearly for.
    std::size_t Lamps = MaxLamps;
    bool BlockyPictures = false;
};

constexpr QualityLevel QualityLevels[] = {
    {.DetailReach = 0.7f, .ReachPerHeight = 1.5f, .LongestReach = 300, .Lamps = 0, .BlockyPictures = true},
    {.DetailReach = 0.85f},
    {.DetailReach = 1, .ShadowResolution = 2048, .ShadowWidth = 90},
    {.DetailReach = 1.2f, .ShadowResolution = 3072, .ShadowWidth = 140, .Multisampled = true},
};

constexpr Rect2 WholeView{{0, 0}, {1, 1}};
constexpr float SmallestMeshPixels = 1.5f;
constexpr float DebugLinePixels = 2;
/// The far plane stands this many times the reach away, so that the reach across the ground and not the plane ends
/// the view even when looking steeply down from a height. Fog, where there is any, hides that edge.
constexpr float ReachToFarPlane = 2;
/// Metres below its bottom that a moving caster's shadow is followed down to, as from a roof's edge to the street.
constexpr float ShadowFall = 30;
/// The sine of the sun's height at which that fall is taken, when the sun stands lower: the shadow is then so long
/// that it fades out before it ends.
constexpr float LowestSun = 0.2f;

const QualityLevel& LevelOf(const Settings& settings) {
    return QualityLevels[settings.Quality - Graphics::LowestQuality];
}

const RenderTarget& Fitted(std::optional<RenderTarget>& target, Pixels2 size, RenderTarget::Kind kind) {
    return target && target->Size == size ? *target : target.emplace(size, kind);
}

/// Metres across the ground that the camera's view reaches.
float ReachOf(const Camera& camera, Vec3 eye, const QualityLevel& level) {
    if (!camera.IsMain || level.ReachPerHeight <= 0 || camera.FarClip >= level.LongestReach) return camera.FarClip;
    // Over nothing solid, as over the sea, the height is taken over the level of y = 0.
    const float deepest = level.LongestReach / level.ReachPerHeight;
    const auto ground = Physics::Raycast({eye, axis::Down}, deepest, {LayerMask::Castable(), false});
    const float height = ground ? ground->Distance : std::max(eye.y, 0.0f);
    return std::clamp(height * level.ReachPerHeight, camera.FarClip, level.LongestReach);
}

View ViewOf(const Camera& camera, const QualityLevel& level) {
    const Node& node = *camera.GetNode();
    const float halfHeight =
        camera.Orthographic ? camera.OrthographicSize : std::tan(camera.FieldOfView * DegToRad / 2);
    const Vec3 eye = node.DrawnPosition();
    const float reach = camera.Orthographic ? 0 : ReachOf(camera, eye, level);
    return {.Eye = eye,
            .Rotation = node.Rotation(),
            .Orthographic = camera.Orthographic,
            .HalfExtent = Vec2(camera.Aspect(), 1) * halfHeight,
            .Near = camera.NearClip,
            .Far = camera.Orthographic ? camera.FarClip : reach * ReachToFarPlane,
            .Layers = camera.Layers,
            .DetailReach = level.DetailReach,
            .Reach = reach,
            .PixelsHigh = camera.PixelSize().y};
}

float MetresPerPixel(const View& view, Vec3 point, float pixelsHigh) {
    return 2 * view.HalfExtent.y * Length(view.TowardEye(point)) / pixelsHigh;
}

/// Whether the shadow of something in these bounds may be seen in the view: moving casters are drawn into the sun's
/// map every frame, so those whose shadow falls only out of sight or beyond the map's reach are left out.
bool CastsIntoView(const Bounds& extent, const Lighting& lighting, const Frustum& volume) {
    const Vec3 toSun(lighting.Uniforms.ToSun);
    const float fall = extent.Size().y + ShadowFall;
    const Vec3 along = -toSun * (fall / std::max(toSun.y, LowestSun));
    Bounds swept = extent;
    swept.Include(Bounds{extent.Min + along, extent.Max + along});
    return volume.Overlaps(swept) && lighting.MayBeShaded(swept);
}

bool CoversScreen(const Camera* camera) {
    return !camera->Target && camera->Clears != Camera::Backdrop::None && camera->Viewport == WholeView;
}

/// Those with a target come first, as the others may show it. Those that another would wholly cover are left out.
std::vector<Camera*> CamerasToDraw() {
    std::vector<Camera*> cameras = Stage::Get().Cameras;
    std::ranges::stable_sort(cameras, {},
                             [](const Camera* camera) { return std::pair(!camera->Target, camera->Order); });
    if (const auto cover = std::find_if(cameras.rbegin(), cameras.rend(), CoversScreen); cover != cameras.rend()) {
        cameras.erase(std::ranges::find(cameras, nullptr, &Camera::Target), cover.base() - 1);
    }
    return cameras;
}

/// Cuts drawing to the whole pixels nearest to a rectangle, and gives them as x, y, width and height.
glm::ivec4 Scissor(Rect2 area, Pixels2 limit) {
    const Pixels2 low = glm::round(glm::clamp(area.Min, Vec2(0), Vec2(limit)));
    const Pixels2 size = Pixels2(glm::round(glm::clamp(area.Max(), Vec2(low), Vec2(limit)))) - low;
    Switch(GL_SCISSOR_TEST, size != limit);
    glScissor(low.x, low.y, size.x, size.y);
    return {low, size};
}

void BindViewport(const Camera& camera, const RenderTarget& target) {
    target.Bind();
    Rect2 share = camera.Viewport;
    if (camera.Target) share.Min.y = 1 - share.Max().y;
    const glm::ivec4 area = Scissor({share.Min * Vec2(target.Size), share.Size * Vec2(target.Size)}, target.Size);
    glViewport(area.x, area.y, area.z, area.w);
}

void ClearColor(Color color) {
    glClearColor(color.R, color.G, color.B, color.A);
    glClear(GL_COLOR_BUFFER_BIT);
}

void SetValue(const Program& program, const std::string& name, Vec4 value) {
    const char* text = name.c_str();
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(program, 1, &text, &index);
    if (index == GL_INVALID_INDEX) return;
    GLint type = 0;
    glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_TYPE, &type);
    (type == GL_FLOAT ? glUniform1fv : glUniform4fv)(program.Uniform(text), 1, glm::value_ptr(value));
}

}  // namespace

FrameDrawer::FrameDrawer(const Settings& settings)
    : settings(settings),
      white(std::make_shared<Texture>(Texture{"White", 1, 1, {colors::White.Packed()}, false, false})) {
    glBindVertexArray(flatArray);
    glBindBuffer(GL_ARRAY_BUFFER, flatBuffer);
    SetAttribute(attribute::Position, 2, GL_FLOAT, sizeof(FlatVertex), offsetof(FlatVertex, Position));
    SetAttribute(attribute::Uv, 2, GL_FLOAT, sizeof(FlatVertex), offsetof(FlatVertex, Uv));
    SetAttribute(attribute::Tint, 4, GL_UNSIGNED_BYTE, sizeof(FlatVertex), offsetof(FlatVertex, Tint));
}

const RenderTarget& FrameDrawer::Draw(int factor, const std::function<void()>& drawFlat) {
    Card.Stats = {};
    Card.Assets.PixelsSent = 0;
    Card.Assets.DropUnused();
    Stage::Get().MergeStatics();

    const Pixels2 size = glm::max(Pixels2(Platform::ScreenSize()) * factor, 1);
    const bool multisampling = LevelOf(settings).Multisampled;
    // The samples are made one in a picture of the same kind as theirs, which the window's need not be. A screen of
    // another size than the window's surface is drawn whole into a picture of its own too.
    const bool fitsWindow = Pixels2(Window::SurfacePixels()) == size;
    const RenderTarget& output = factor == 1 && Card.WindowHasDepth && !multisampling && fitsWindow
                                     ? Fitted(window, size, RenderTarget::Kind::Window)
                                     : Fitted(frame, size, RenderTarget::Kind::WithDepth);
    latest = &output;
    if (!multisampling) multisampled.reset();
    const RenderTarget& screen = multisampling ? Fitted(multisampled, size, RenderTarget::Kind::Multisampled) : output;

    const std::vector<Camera*> cameras = CamerasToDraw();
    if (std::ranges::none_of(cameras, CoversScreen)) {
        screen.Bind();
        ClearColor(colors::Black);
    }
    for (const Camera* camera : cameras) DrawCamera(*camera, screen);
    if (multisampled) multisampled->CopyTo(&output);

    flatScale = float(factor);
    drawFlat();
    return output;
}

void FrameDrawer::DrawCamera(const Camera& camera, const RenderTarget& screen) {
    const Stage& stage = Stage::Get();
    const View view = ViewOf(camera, LevelOf(settings));
    Lighting lighting(view, settings.Air, camera.Fogged);
    lighting.AddLights(view, stage.Lights, LevelOf(settings).Lamps);
    SunShadow* sunShadow = lighting.HasSun && !camera.Orthographic && !camera.Target ? Shadow() : nullptr;
    if (sunShadow) sunShadow->Follow(view, lighting);

    DrawList list(view);
    Gather(list, lighting, camera.PixelSize().y);
    if (camera.IsMain) AddDebugLines(list, camera.PixelSize().y);
    // Before the batches are queued for the view, as the shadow's casters may be fewer.
    if (sunShadow) sunShadow->Draw(view, stage.Batches, list);
    DrawQueue queue(Card, view, &lighting);
    queue.Add(list);
    const Frustum volume = view.Volume();
    for (const auto& batch : stage.Batches.All()) {
        if (view.Layers.Has(batch->Layer) && volume.Overlaps(batch->Extent) && view.IsWithinReach(batch->Extent))
            queue.Add(*batch, view);
    }
    const bool withSky = camera.Clears == Camera::Backdrop::Sky;
    if (withSky && settings.Air.SkyScenery) queue.AddSkyScenery(settings.Air.SkyScenery, settings.Air.SkyRotation);
    if (camera.Target) queue.TurnUpsideDown();

    const RenderTarget& target = camera.Target ? Card.Assets.TargetOf(camera.Target) : screen;
    BindViewport(camera, target);
    if (camera.Clears == Camera::Backdrop::Solid) {
        ClearColor(camera.Target ? camera.Background.Shaded(camera.Background.A) : camera.Background.WithAlpha(1));
    }
    ClearDepth();
    Card.BlockyPictures = LevelOf(settings).BlockyPictures;
    queue.Draw(withSky);
    Card.BlockyPictures = false;
    if (camera.ScreenEffect) ApplyEffect(camera, target);
}

void FrameDrawer::Gather(DrawList& list, const Lighting& lighting, float pixelsHigh) const {
    const View& view = list.Viewer;
    const Frustum volume = view.Volume();
    for (const auto& [renderer, mesh] : Stage::Get().Loose()) {
        if (!view.Layers.Has(renderer->GetNode()->Layer())) continue;
        const Bounds extent = renderer->WorldBounds();
        if (!view.IsInRange(*renderer, extent) || !view.IsWithinReach(extent)) continue;
        if (mesh && Length(extent.Size()) < MetresPerPixel(view, extent.Center(), pixelsHigh) * SmallestMeshPixels)
            continue;
        const bool casts = mesh && mesh->CastsShadow && lighting.ShadowVolume &&
                           (mesh->ShadowWithin == Infinity || view.DetailDistance(extent) < mesh->ShadowWithin) &&
                           lighting.ShadowVolume->Overlaps(extent) && CastsIntoView(extent, lighting, volume);
        list.Current = {extent, volume.Overlaps(extent), casts};
        if (list.Current.Seen || casts) renderer->Submit(list);
    }
}

void FrameDrawer::AddDebugLines(DrawList& list, float pixelsHigh) const {
    list.Current = {Bounds::Around(list.Viewer.Eye, {})};
    list.BeginQuads({});
    for (const Settings::DebugLine& line : settings.DebugLines) {
        const Vec3 across = Normalized(Cross(line.To - line.From, list.Viewer.TowardEye(line.From)));
        const auto corner = [&](Vec3 end, float side) {
            const float width = MetresPerPixel(list.Viewer, end, pixelsHigh) * DebugLinePixels;
            return Vertex{.Position = end + across * (side * width / 2), .Tint = line.Tint.Packed()};
        };
        list.AddQuad({corner(line.From, -1), corner(line.To, -1), corner(line.To, 1), corner(line.From, 1)});
    }
}

SunShadow* FrameDrawer::Shadow() {
    const QualityLevel& level = LevelOf(settings);
    if (shadow && shadow->Resolution != level.ShadowResolution) shadow.reset();
    if (!shadow && level.ShadowResolution > 0) shadow.emplace(Card, level.ShadowResolution, level.ShadowWidth);
    return shadow ? &*shadow : nullptr;
}

void FrameDrawer::ApplyEffect(const Camera& camera, const RenderTarget& target) {
    const auto source = settings.ScreenShaders.find(camera.ScreenEffect->Name);
    const Program* program =
        source == settings.ScreenShaders.end() ? nullptr : Card.Programs.ScreenEffect(source->second);
    if (!program) return;
    target.CopyTo(&Fitted(effectSource, target.Size, RenderTarget::Kind::ColorOnly));

    BindViewport(camera, target);
    glViewport(0, 0, target.Size.x, target.Size.y);
    glUseProgram(*program);
    for (const auto& [name, value] : camera.ScreenEffect->Values) SetValue(*program, name, value);
    glBindTexture(GL_TEXTURE_2D, effectSource->Picture());
    glDisable(GL_DEPTH_TEST);
    Card.DrawCoveringTriangle();
}

void FrameDrawer::DrawFlat(std::span<const FlatVertex> triangles, const TexturePtr& texture, Rect2 clip) {
    const GLuint picture = Card.Assets.Of(texture ? texture : white);
    latest->Bind();
    Scissor({clip.Min * flatScale, clip.Size * flatScale}, latest->Size);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);

    const Program& program = Card.Programs.Flat();
    glUseProgram(program);
    glUniform2fv(program.Uniform("ScreenSize"), 1, glm::value_ptr(Vec2(latest->Size) / flatScale));
    glBindTexture(GL_TEXTURE_2D, picture);
    glBindVertexArray(flatArray);
    Upload(GL_ARRAY_BUFFER, flatBuffer, triangles, GL_STREAM_DRAW);
    Card.DrawVertices(triangles.size());
}

}  // namespace engine::render
