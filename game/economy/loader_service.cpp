/*
 * Publishes the first created instance for shared use and switches its overlay object on and off.
 */
#include "game/economy/loader_service.h"

namespace game {

void LoaderService::OnCreate() {
    if (!Instance) Instance = this;
}

void LoaderService::Show() {
    if (loader) loader->SetActive(true);
}

void LoaderService::Hide() {
    if (loader) loader->SetActive(false);
}

}  // namespace game
