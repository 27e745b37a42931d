#pragma once
// A marker on the marker canvas for one robot: clamped to the screen edge, red and pointing toward the
// robot while it is off screen; on screen it shows only when asked, far enough from the player and in a
// fight. The player's own robot and dead robots show none.
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render_state/sprite.h"
#include "engine/ui/font.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class CommonView;

class TargetIndicator : public engine::Behaviour {
    ENGINE_COMPONENT(TargetIndicator)
public:
    // Distance from the player's view object an on-screen robot needs before its marker shows.
    static constexpr float kOnScreenMinDistance = 20;

    engine::Ref<engine::Camera> mainCamera;  // taken from the camera controller on the first frame
    engine::Ref<engine::RectTransform> m_icon;
    engine::Ref<engine::Image> m_iconImage;
    engine::Ref<engine::Canvas> mainCanvas;
    engine::Vector3 m_cameraOffsetUp, m_cameraOffsetRight, m_cameraOffsetForward;
    engine::SpritePtr m_targetIconOnScreen, m_targetIconOffScreen;
    float m_edgeBuffer = 0;  // pixels kept between the icon and the screen edge
    engine::Vector3 m_targetIconScale;
    bool PointTarget = true;  // turn the off-screen icon toward the robot
    bool m_outOfScreen = false;
    engine::Vector3 offset;  // added to the robot's position to get the marked point
    bool showOnScreenIcon = false;
    bool ShowDebugLines = false;  // no effect: the engine draws no debug lines
    engine::Color onScreenIndicatorColor{1, 1, 1, 1};
    engine::Color offScreenIndicatorColor{1, 1, 1, 1};
    engine::Ref<engine::Text> score;  // shown and hidden with the icon
    engine::FontPtr fontAsset;
    engine::Ref<CommonView> cView;
    bool isNotToShowIndicator = false;
    float rotationOffset = 0;  // degrees added to the icon's turn
    engine::Vector3 targetPosLocal;
    float timeDeltaCounter = 0;
    float timeDelta = 1;

    // Creates the icon and its text under the marker canvas and finds the robot's hub.
    void InstainateTargetIcon();
    // Places, colours and turns the icon for this frame.
    void UpdateTargetIconPosition();
    // The vector divided by its largest positive component; unchanged when none is positive.
    static engine::Vector3 Vector3Maxamize(const engine::Vector3& vector);
    // Switches the icon's object off when it exists.
    void DisableTargetIndicator();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void SetIconActive(bool active);
    void SetShown(bool shown);
};

}  // namespace game
