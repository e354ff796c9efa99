#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/core/SlowUpdateProc.h"

namespace game {

/// A square grid over the city, centred on its node. The world is alive only in the sectors around the main camera.
/// Sector 0 has the least x and z, rows run along x, and -1 stands for outside.
class SectorManager : public engine::Component {
public:
    using SectorStatusChange = std::function<void(const std::vector<int>& sectors)>;

    float SectorSize = 100;  ///< Metres.
    int SectorLineCount = 10;
    float SectorUpdateTime = 2;                ///< Seconds between updates at rest.
    float SectorUpdateTimeSpeedFactor = 0.2f;  ///< How much each metre per second adds to their rate.
    bool IsDebug = false;                      ///< Draws the grid.

    /// Throws when the scene has none.
    static engine::Ref<SectorManager> Instance();

    engine::Vec3 StartPoint() const;
    engine::Vec3 EndPoint() const;
    int SectorCount() const { return SectorLineCount * SectorLineCount; }
    /// Logs an error for a position beyond the grid.
    int GetSector(engine::Vec3 position) const;
    int SectorByCoords(int x, int z) const;
    /// The column and the row.
    std::pair<int, int> GetSectorCoords(int sector) const {
        return {sector % SectorLineCount, sector / SectorLineCount};
    }
    engine::Vec3 GetSectorCenter(int sector) const;
    /// The neighbours, and the sector itself last.
    std::vector<int> GetAroundSectors(int sector) const;
    float DistanceInSectors(int a, int b) const;

    bool IsInActiveSector(engine::Vec3 position) const;
    /// The viewer's sector comes once more at the end.
    std::vector<int> GetAllActiveSectors() const;
    void GetAllActiveSectorsNonAlloc(std::vector<int>& sectors) const;
    /// Both are called whenever the viewer enters another sector, for as long as their owner lasts.
    void AddOnActivateListener(engine::Ref<engine::Tracked> owner, SectorStatusChange listener);
    void AddOnDeactivateListener(engine::Ref<engine::Tracked> owner, SectorStatusChange listener);

    /// Where the viewer is.
    engine::Vec3 DynamicWorldCenter() const;
    /// The viewer is so fast that the sectors ahead are active too.
    bool IsExtraSectors() const;
    float DynamicSectorSize() const { return IsExtraSectors() ? 2 * SectorSize : SectorSize; }

    int CallOrder() const override { return -300; }
    void OnCreate() override;
    void OnStep() override { sectorUpdateProc.ProceedOnFixedUpdate(); }
    void OnFrame() override;

private:
    void UpdateSectors();
    std::vector<int> SectorsWantedFrom(int sector) const;

    engine::Event<const std::vector<int>&> activateSectors;
    engine::Event<const std::vector<int>&> deactivateSectors;
    SlowUpdateProc sectorUpdateProc;
    engine::Ref<engine::Node> dynamicWorldCenter;
    engine::Vec3 dynamicWorldCenterOld{};
    engine::Vec3 dynamicCenterVelocity{};
    int viewerSector = -1;
    std::vector<int> activeSectors;
};

}  // namespace game
