#pragma once

namespace game {

/// Pausing and screenshots.
class GameplayUtils {
public:
    /// Stops game time and mutes the game's sounds.
    static void PauseGame();
    /// Back to the time scale from before the pause.
    static void ResumeGame();
    static bool OnPause();
    /// Saves a picture in the data folder, at a multiple of the screen's size.
    static void PerformScreenshot(int sizeFactor = 0);
};

}  // namespace game
