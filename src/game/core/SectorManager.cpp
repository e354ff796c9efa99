/*
 * Divides the ground into square sectors and tells listeners which of them wake and sleep as the
 * main camera moves. `OnCreate` picks the first active set without raising an event, so a listener
 * has to read that set for itself. From then on `OnStep` drives `UpdateSectors` through
 * `sectorUpdateProc`. Each run measures the velocity and derives the next period from it, and when
 * the viewer's sector has changed it replaces `activeSectors` and raises the two events.
 */
#include "game/core/SectorManager.h"

#include "engine/base/OrderedMap.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scenes.h"

using namespace engine;

namespace game {

namespace {
// Metres per second.
constexpr float VelocityEpsilon = 0.1f;
constexpr float ExtraSectorsAtVelocity = 15;

constexpr float FirstUpdatePeriod = 1;  // Seconds.
constexpr float LookAheadShare = 0.3f;  // Of the direction of travel, for an axis to count.

std::vector<int> Without(std::vector<int> sectors, const std::vector<int>& others) {
    std::erase_if(sectors, [&](int sector) { return Contains(others, sector); });
    return sectors;
}

// The share is one component of a unit vector: (0.96, 0, 0.28) steps along x alone, (0.6, 0, 0.8)
// along both axes.
int StepAlong(float share) { return std::abs(share) > LookAheadShare ? static_cast<int>(Sign(share)) : 0; }
}  // namespace

Ref<SectorManager> SectorManager::Instance() { return SceneInstance<SectorManager>::Require("SectorManager"); }

void SectorManager::OnCreate() {
    // A manager that is already registered keeps its place.
    if (!SceneInstance<SectorManager>::Get()) SceneInstance<SectorManager>::Set(this);
    sectorUpdateProc = SlowUpdateProc([this] { UpdateSectors(); }, FirstUpdatePeriod);
    dynamicWorldCenter = Camera::Main()->GetNode();
    dynamicWorldCenterOld = DynamicWorldCenter();
    viewerSector = GetSector(dynamicWorldCenterOld);
    activeSectors = GetAroundSectors(viewerSector);
}

Vec3 SectorManager::StartPoint() const {
    return GetNode()->Position() - Flat(Vec3(SectorSize * float(SectorLineCount) / 2));
}

Vec3 SectorManager::EndPoint() const {
    return GetNode()->Position() + Flat(Vec3(SectorSize * float(SectorLineCount) / 2));
}

int SectorManager::GetSector(Vec3 position) const {
    const Vec3 start = StartPoint();
    const Vec3 end = EndPoint();
    const bool inside = position.x >= start.x && position.x <= end.x && position.z >= start.z && position.z <= end.z;
    if (!inside) {
        Log::Error("Out of sector net");
        return -1;
    }
    // With the default sizes and the node at the origin the grid starts at -500, so x = 120, z =
    // -30 falls in column 6, row 4, which is sector 46.
    const Vec3 cell = (position - start) / SectorSize;
    return SectorByCoords(TruncateToInt(cell.x), TruncateToInt(cell.z));
}

int SectorManager::SectorByCoords(int x, int z) const {
    // Without this test column 10 of row 4 would come out as 50, the first sector of row 5.
    const bool inside = x >= 0 && z >= 0 && x < SectorLineCount && z < SectorLineCount;
    return inside ? x + z * SectorLineCount : -1;
}

Vec3 SectorManager::GetSectorCenter(int sector) const {
    const auto [x, z] = GetSectorCoords(sector);
    return StartPoint() + Vec3(float(x) + 0.5f, 0, float(z) + 0.5f) * SectorSize;
}

std::vector<int> SectorManager::GetAroundSectors(int sector) const {
    if (sector < 0 || sector >= SectorCount()) return {};
    const auto [x, z] = GetSectorCoords(sector);
    std::vector<int> around;
    for (const int column : {x - 1, x, x + 1}) {
        for (const int row : {z - 1, z, z + 1}) {
            // Cells beyond the edge drop out here: sector 0 gives 10, 1, 11 and then 0 itself.
            const int neighbour = SectorByCoords(column, row);
            if (neighbour >= 0 && neighbour != sector) around.push_back(neighbour);
        }
    }
    around.push_back(sector);
    return around;
}

float SectorManager::DistanceInSectors(int a, int b) const {
    const auto [ax, az] = GetSectorCoords(a);
    const auto [bx, bz] = GetSectorCoords(b);
    // A straight line, not a count of steps: sectors 0 and 34 are 4 columns and 3 rows apart,
    // which gives 5.
    return Length(Vec2(bx - ax, bz - az));
}

bool SectorManager::IsInActiveSector(Vec3 position) const {
    const int sector = GetSector(position);
    return sector == viewerSector || Contains(activeSectors, sector);
}

std::vector<int> SectorManager::GetAllActiveSectors() const {
    std::vector<int> sectors;
    GetAllActiveSectorsNonAlloc(sectors);
    return sectors;
}

void SectorManager::GetAllActiveSectorsNonAlloc(std::vector<int>& sectors) const {
    // Appends, so whatever the caller's vector already holds stays in it.
    sectors.insert(sectors.end(), activeSectors.begin(), activeSectors.end());
    sectors.push_back(viewerSector);
}

void SectorManager::AddOnActivateListener(Ref<Tracked> owner, SectorStatusChange listener) {
    activateSectors.Subscribe(owner, std::move(listener));
}

void SectorManager::AddOnDeactivateListener(Ref<Tracked> owner, SectorStatusChange listener) {
    deactivateSectors.Subscribe(owner, std::move(listener));
}

Vec3 SectorManager::DynamicWorldCenter() const {
    // Once the camera's node is gone, the last sampled position stands in for it.
    return dynamicWorldCenter ? dynamicWorldCenter->Position() : dynamicWorldCenterOld;
}

bool SectorManager::IsExtraSectors() const { return Length(dynamicCenterVelocity) > ExtraSectorsAtVelocity; }

std::vector<int> SectorManager::SectorsWantedFrom(int sector) const {
    std::vector<int> wanted = GetAroundSectors(sector);
    if (sector < 0 || !IsExtraSectors()) return wanted;
    const Vec3 direction = Normalized(dynamicCenterVelocity);
    const auto [x, z] = GetSectorCoords(sector);
    // Heading along +x from sector 45, the one ahead is 46, whose surroundings add 37, 47 and 57.
    // Past the edge of the grid this is -1, which adds nothing.
    const int ahead = SectorByCoords(x + StepAlong(direction.x), z + StepAlong(direction.z));
    for (const int extra : Without(GetAroundSectors(ahead), wanted)) wanted.push_back(extra);
    return wanted;
}

void SectorManager::UpdateSectors() {
    const Vec3 position = DynamicWorldCenter();
    // `DeltaTime` is worked out from the current period, so it has to be read before
    // `SetUpdateTime` changes that.
    dynamicCenterVelocity =
        Flat(position - std::exchange(dynamicWorldCenterOld, position)) / sectorUpdateProc.DeltaTime();
    if (Length(dynamicCenterVelocity) < VelocityEpsilon) dynamicCenterVelocity = {};
    // With the defaults this is 2 s at rest and 2 / (20 * 0.2 + 1) = 0.4 s at 20 m/s.
    sectorUpdateProc.SetUpdateTime(SectorUpdateTime /
                                   (Length(dynamicCenterVelocity) * SectorUpdateTimeSpeedFactor + 1));

    const int sector = GetSector(position);
    // A change of speed within a sector therefore alters the active set only at the next crossing.
    if (std::exchange(viewerSector, sector) == sector) return;
    // Changed first, so that what a listener wakes up finds its sector active.
    const std::vector<int> before = std::exchange(activeSectors, SectorsWantedFrom(sector));
    // Sectors in both sets are not raised. A slow move from 45 to 46 activates 37, 47 and 57, and
    // deactivates 34, 44 and 54.
    activateSectors.Raise(Without(activeSectors, before));
    deactivateSectors.Raise(Without(before, activeSectors));
}

void SectorManager::OnFrame() {
    if (!IsDebug) return;
    const float half = SectorSize * 0.49f;  // A little apart, so that neighbours' outlines both show.
    const Vec3 corners[] = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    for (int sector = 0; sector < SectorCount(); ++sector) {
        const Vec3 center = GetSectorCenter(sector);
        const Color color = Contains(activeSectors, sector) ? colors::Green : colors::Grey;
        for (std::size_t side = 0; side < std::size(corners); ++side) {
            Graphics::DebugLine(center + corners[side], center + corners[(side + 1) % std::size(corners)], color);
        }
    }
}

}  // namespace game
