#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

class Metro;
class MiniMap;

/// Shows its node on the map: as an icon, or as an arrow on the small map's rim while it is out of view.
class MarkForMiniMap : public engine::Component {
public:
    engine::SpritePtr IconImage;
    engine::SpritePtr ArrowImage;  ///< Points up. Empty for no arrow.
    bool RotateArrow = true;
    bool FullMapArrow = true;          ///< The arrow shows at any distance.
    float NotFullMapVisibleRange = 0;  ///< Otherwise, the metres within which it does.
    engine::Color Color = engine::colors::White;
    float IconScale = 20;   ///< Metres across on the small map.
    float ArrowScale = 90;  ///< Fifths of a metre across.
    float SortLayer = 0;    ///< Metres above other icons; higher draws on top.

    bool IsDrawing() const { return drawing; }
    /// Empty until they are first drawn.
    engine::Ref<engine::SpriteRenderer> Icon() const { return drawedIconSprite; }
    engine::Ref<engine::SpriteRenderer> Arrow() const { return drawedArrowSprite; }

    void ShowIcon() { SetDrawing(true); }
    void HideIcon() { SetDrawing(false); }
    /// Turns the icon to the heading of this rotation.
    void RotateIcon(engine::Vec3 eulerRotation);
    /// Shows the arrow at a place in place of the icon, or the reverse.
    void DrawArrow(engine::Vec3 position, bool draw);
    /// Lets the icon grow as the full map zooms out.
    void ScaleControll();
    virtual void MarckOnClick() {}
    /// Whether a tap on the icon would do anything now.
    virtual bool TakesClicks() const { return false; }

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnAfterAnimation() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual void DrawIcon();
    engine::Ref<engine::SpriteRenderer> EnsureIcon();

private:
    void SetDrawing(bool value);
    engine::Ref<engine::SpriteRenderer> MakeSprite(const char* name, engine::SpritePtr picture, float scale) const;
    engine::Vec3 OnMap(engine::Vec3 position) const { return engine::WithY(position, iconY); }

    engine::Ref<MiniMap> miniMap;
    engine::Ref<engine::SpriteRenderer> drawedIconSprite;
    engine::Ref<engine::SpriteRenderer> drawedArrowSprite;
    bool drawing = false;
    float iconY = 0;
    float visibleRange = 0;
};

/// A station's mark, which the player taps to choose where the metro goes.
class MetroMarkForMiniMap : public MarkForMiniMap {
public:
    engine::Ref<Metro> MainMetro;

    /// As the chosen terminus.
    void Select();
    /// As the station where the hero is.
    void SetCurrent();
    void DisableSelected();
    /// Back to the mark's own icon.
    void SetNormalSprite();
    void SetMetroSprite(engine::SpritePtr sprite);
    void MarckOnClick() override;
    /// In the metro, unless this is the station where the hero is.
    bool TakesClicks() const override;

protected:
    void DrawIcon() override;
};

/// Leads from a tapped icon back to its mark.
class MarkButton : public engine::Component {
public:
    void Init(engine::Ref<MarkForMiniMap> owner) { mark = owner; }
    void OnMarkClick() { mark->MarckOnClick(); }

private:
    engine::Ref<MarkForMiniMap> mark;
};

}  // namespace game
