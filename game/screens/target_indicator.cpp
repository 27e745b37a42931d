/*
 * Projects a world point to the screen each frame and puts an icon there, held inside the edges.
 * OnStart builds the icon, so until then the enable and update handlers find m_icon empty and do
 * nothing. OnUpdate waits for a camera, switches the icon off for robots that show none, and
 * otherwise calls UpdateTargetIconPosition, which picks the off-screen or on-screen look.
 */
#include "game/screens/target_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/combat/common_view.h"
#include "game/combat/player_view.h"
#include "game/control/camera_controller.h"
#include "game/control/controller.h"
#include "game/control/player_controller.h"
#include "game/foundation/global_data.h"
#include "game/screens/ui.h"

namespace game {
namespace {

using engine::Vector3;

// The pixel kept `buffer` away from both ends of [0, size].
float ClampToEdge(float value, float size, float buffer) {
    // With a size of 1080 and a buffer of 40, results run from 40 to 1040.
    if (value < buffer) return buffer;
    return std::min(value, size - buffer);
}

engine::Camera* ControllerCamera() {
    if (!Controller::self || !Controller::self->cameraController) return nullptr;
    return Controller::self->cameraController->mainCam.get();
}

engine::Transform* PlayerViewTransform() {
    if (!Controller::self || !Controller::self->playerController) return nullptr;
    PlayerView* view = Controller::self->playerController->playerView.get();
    return view ? view->transform() : nullptr;
}

}  // namespace

void TargetIndicator::OnStart() {
    // The canvas must be known before the icon is created, as that is when the icon is parented to
    // it.
    if (UI::Instance) mainCanvas = UI::Instance->targetIndicatoreCanvas;
    InstainateTargetIcon();
}

void TargetIndicator::OnEnable() {
    SetIconActive(true);
}

void TargetIndicator::OnDisable() {
    SetIconActive(false);
}

void TargetIndicator::InstainateTargetIcon() {
    engine::GameObject* icon = engine::UIFactory::CreateObject(gameObject()->name + ": OTI icon");
    m_icon = static_cast<engine::RectTransform*>(icon->transform());
    engine::Text* label = engine::UIFactory::CreateText("Score", icon->transform());
    label->fontSize = 40;
    label->font = fontAsset;
    label->alignment = engine::TextAnchor::MiddleCenter;
    score = label;
    // Without the marker canvas the icon stays a loose object that is never drawn.
    if (mainCanvas) icon->transform()->SetParent(mainCanvas->transform(), false);
    icon->transform()->SetLocalScale(m_targetIconScale);
    auto* image = icon->AddComponent<engine::Image>();
    image->sprite = m_targetIconOnScreen;
    image->color = onScreenIndicatorColor;
    m_iconImage = image;
    cView = GetComponent<CommonView>();
    isNotToShowIndicator = cView && cView->GetIsThisMainPlayer();
}

void TargetIndicator::DisableTargetIndicator() {
    SetIconActive(false);
}

void TargetIndicator::OnUpdate() {
    if (!m_icon) return;
    // The lookup is repeated each frame until the controller has a camera; placing starts on the
    // frame after it is found.
    if (!mainCamera) {
        mainCamera = ControllerCamera();
        return;
    }
    if ((cView && cView->isPlayerDead) || isNotToShowIndicator) {
        SetIconActive(false);
        return;
    }
    UpdateTargetIconPosition();
}

Vector3 TargetIndicator::Vector3Maxamize(const Vector3& vector) {
    // The 0 in the list keeps m from going negative, so a vector with no positive component ends
    // in the early return below.
    const float m = std::max({vector.x, vector.y, vector.z, 0.f});
    // Nothing positive to scale by: dividing would only make infinities.
    if (m <= 0) return vector;
    return vector / m;
}

void TargetIndicator::UpdateTargetIconPosition() {
    const Vector3 p = transform()->position() + offset;
    Vector3 v = mainCamera->WorldToViewportPoint(p);
    // A point behind the camera can project inside the view; it is still off screen.
    m_outOfScreen = std::min(v.x, v.y) < 0 || std::max(v.x, v.y) > 1 || v.z < 0;
    // A point behind the camera projects mirrored, so x and y are flipped back, then scaled until
    // the larger reaches the view's edge: (0.25, 0.5) becomes (0.75, 0.5), then (1, 0.67). If
    // neither is positive, the clamping below still brings the icon to the edge.
    if (v.z < 0) v = Vector3Maxamize({1 - v.x, 1 - v.y, 0});

    Vector3 s = mainCamera->ViewportToScreenPoint(v);
    s.x = ClampToEdge(s.x, static_cast<float>(engine::Screen::width), m_edgeBuffer);
    s.y = ClampToEdge(s.y, static_cast<float>(engine::Screen::height), m_edgeBuffer);
    m_icon->SetPosition({s.x, s.y, 0});

    if (m_outOfScreen) {
        SetShown(true);
        m_iconImage->color = engine::Color(1, 0, 0, 1);
        m_iconImage->sprite = m_targetIconOffScreen;
        if (PointTarget) {
            targetPosLocal = mainCamera->transform()->InverseTransformPoint(p);
            // Camera space gives a usable direction even for points behind the camera. A point
            // straight above gives a turn of 0 and a final angle of -90; one directly to the right
            // gives -90 and -180, before rotationOffset.
            const float turn = -std::atan2(targetPosLocal.x, targetPosLocal.y) * engine::Mathf::Rad2Deg;
            m_icon->SetEulerAngles({0, 0, turn - 90 + rotationOffset});
        }
        return;
    }
    engine::Transform* player = PlayerViewTransform();
    // Without a player view the distance test fails, so the on-screen marker stays hidden.
    const bool farEnough =
        player && Vector3::Distance(transform()->position(), player->position()) >= kOnScreenMinDistance;
    SetShown(showOnScreenIcon && farEnough && GlobalData::isInGamePlay);
    m_iconImage->color = onScreenIndicatorColor;
    // Undoes the turn left from pointing while off screen.
    m_icon->SetEulerAngles({0, 0, 0});
    m_iconImage->sprite = m_targetIconOnScreen;
}

void TargetIndicator::SetIconActive(bool active) {
    if (m_icon) m_icon->gameObject()->SetActive(active);
}

// Switches the image and the text but leaves the icon's object active, unlike SetIconActive, which
// switches the whole object. Needs m_iconImage, so it may run only after the icon is built.
void TargetIndicator::SetShown(bool shown) {
    m_iconImage->SetEnabled(shown);
    if (score) score->gameObject()->SetActive(shown);
}

}  // namespace game
