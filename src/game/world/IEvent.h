#pragma once

#include <string>

#include "engine/base/Enum.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/json/JsonTypeName.h"

namespace game {

class BaseTask;
class DrivableVehicle;
class HitEntity;
enum class Faction;

/// How the hero died.
enum class DethType { None, Drowing, Falling, Explosion, CarAccident, Shooting };
ENGINE_ENUM_MEMBERS(DethType, None, Drowing, Falling, Explosion, CarAccident, Shooting)
JSON_TYPE_NAME(DethType, "SuicideAchievment+DethType")

/// The things that a quest can ask the hero to collect.
enum class QwestPickupType {
    Phone,
    Drug,
    Alcohol,
    Ball,
    Book,
    CameraItem,
    Case,
    Cigars,
    CrossItem,
    DocumentsFolder,
    Dynamics,
    FlashCard,
    Hamster,
    KeyCard,
    Nipple,
    Note_book,
    Paper
};
ENGINE_ENUM_MEMBERS(QwestPickupType, Phone, Drug, Alcohol, Ball, Book, CameraItem, Case, Cigars, CrossItem,
                    DocumentsFolder, Dynamics, FlashCard, Hamster, KeyCard, Nipple, Note_book, Paper)

/// What happens in the city, as quest tasks and achievements hear it. A listener overrides what concerns it.
class IEvent {
public:
    virtual ~IEvent() = default;

    virtual void PlayerDeadEvent(DethType /*kind*/) {}
    /// Any entity but the hero, vehicles too. The killer may be empty.
    virtual void NpcKilledEvent(engine::Vec3 /*position*/, Faction /*faction*/, engine::Ref<HitEntity> /*victim*/,
                                engine::Ref<HitEntity> /*killer*/) {}
    virtual void PickedQwestItemEvent(engine::Vec3 /*position*/, QwestPickupType /*kind*/,
                                      engine::Ref<BaseTask> /*task*/) {}
    virtual void PointReachedEvent(engine::Vec3 /*position*/, engine::Ref<BaseTask> /*task*/) {}
    virtual void PointReachedByVehicleEvent(engine::Vec3 /*position*/, engine::Ref<BaseTask> /*task*/,
                                            engine::Ref<DrivableVehicle> /*vehicle*/) {}
    virtual void GetIntoVehicleEvent(engine::Ref<DrivableVehicle> /*vehicle*/) {}
    virtual void GetOutVehicleEvent(engine::Ref<DrivableVehicle> /*vehicle*/) {}

    // Only achievements hear the rest.

    virtual void PickUpCollectionEvent(const std::string& /*collectionName*/) {}
    virtual void GetLevelEvent(int /*level*/) {}
    virtual void GetShopEvent() {}
    /// The vehicle sank in water.
    virtual void VehicleDrawingEvent(engine::Ref<DrivableVehicle> /*vehicle*/) {}
};

}  // namespace game
