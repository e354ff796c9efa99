#pragma once

#include <string>

#include "content/scenes/PlayScene.h"

namespace content {

/// The event hub with its quests and achievements, dialogs, the map, the radio, and what lies about in the city.
/// It needs the interface, the camera and the hero. Only the open city and the training room get quests.
void AddMissions(PlayScene& scene);

/// The large map with its pan, zoom and marks, as a square in the middle of a full-screen panel.
void AddFullMap(engine::Ref<engine::Node> screen);

// The parts of `AddMissions`
void AddMap(const PlayScene& scene);
void AddAchievements(const PlayScene& scene, engine::Ref<engine::Node> hub);
void AddQuestPanels(const PlayScene& scene);
void AddDialogs(const PlayScene& scene);
void AddRadio(const PlayScene& scene);
void AddFinds(const PlayScene& scene);
void AddAmbience();
std::string CityQuests();

/// The place, for the start of the scene, and the course, for its end.
void AddTrainingRoom(PlayScene& scene);
void AddTrainingCourse(const PlayScene& scene);
/// The training room's quest, whose beacon stands at the given point.
std::string TrainingQuest(engine::Vec3 start);

}  // namespace content
