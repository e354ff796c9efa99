#pragma once

#include "engine/math/Color.h"
#include "game/input/InputFilter.h"
#include "game/world/cutscenes/CutsceneManager.h"

namespace game {

class CameraMode;
class MenuPanelManager;
class Player;

/// Swaps the controls for the cutscene's panel and back. Its own node stays active.
class CutscenePanel : public engine::Component {
public:
    engine::Ref<engine::Animator> CutsceneAnimator;  ///< Its node has the image that fades.
    engine::Ref<engine::Animator> mainAnimator;      ///< The panel that returns afterwards.
    engine::Ref<MenuPanelManager> MenuManager;

    static engine::Ref<CutscenePanel> Instance();

    void Open();
    void Close();
    engine::Ref<engine::ui::Image> FadeImage() const;
};

/// The hero walks to a point by himself. A walk that stops getting him closer, because he is held on a wall, lies
/// knocked down or has no way there, stops the whole cutscene as a forced stop.
class CutscenePlayerMoveToPoint : public Cutscene {
public:
    engine::Ref<engine::Node> EndPosition;
    float MoveSpeed = 1;           ///< As a share of a full push of the stick.
    float DistanceToPoint = 0.5f;  ///< Metres that count as there.
    float GiveUpTime = 2;          ///< Seconds without getting closer by `Headway`.
    float Headway = 0.5f;          ///< Metres.

    void StartScene() override;
    void EndScene(bool isCheck) override;

    void OnFrame() override;

private:
    engine::Routine KeepPathFresh();
    /// Along the path while he has one, else as the crow flies.
    float DistanceLeft() const;
    bool MakesNoHeadway();

    engine::Ref<Player> player;
    InputFilter velocityFilter{10, 1};
    float closest = 0;  ///< Metres; the least distance left so far.
    float stalled = 0;  ///< Seconds since it last shrank by `Headway`.
};

/// Watches the hero from a fixed place. It lasts until its frame is ended by another step.
class CustscenCameraControl : public Cutscene {
public:
    engine::Ref<game::CameraMode> CameraMode;  ///< A template.
    engine::Ref<engine::Node> CameraPosition;  ///< Where the camera stands, and which way it looks.

    void StartScene() override;
    void EndScene(bool isCheck) override;

    /// After the camera director has had its say.
    int CallOrder() const override { return 900; }
    void OnAfterAnimation() override;

private:
    bool NextFrameHasCamera() const;

    engine::Ref<game::CameraMode> cameraMode;
};

/// Fades the cutscene panel from one colour toward another, ever faster.
class AnimatePanel : public Cutscene {
public:
    engine::Color StartColor = engine::colors::Clear;
    engine::Color EndColor = engine::colors::Black;
    float TimeOut = 1;  ///< Seconds.
    float Speed = 1;    ///< Per second squared.

    void StartScene() override;
    void EndScene(bool isCheck) override;

    void OnFrame() override;

private:
    engine::Ref<engine::ui::Image> img;
    engine::Color currentColor;
    float timer = 0;
};

}  // namespace game
