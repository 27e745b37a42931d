/*
 * Builds the scene's sound objects: a manager object with a child source for each sound it holds,
 * and a pool for one-shot sounds. AddSoundService creates the manager first, because its transform
 * is the parent of what follows, then stores the sources in the manager's fields and lists. The
 * pool takes its template from SoundObjectTemplate, which registers it by name and hands out that
 * same object on later calls.
 */
#include "content/sounds/sound_service.h"

#include "content/sounds/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "game/foundation/object_pool.h"
#include "game/screens/sound.h"
#include "game/screens/sound_manager.h"

namespace content {
namespace {

using engine::AudioSource;
using engine::GameObject;

// A stopped source of the bank's clip on its own child object named after the clip.
AudioSource* AddSource(engine::Transform* parent, const std::string& clip, bool loop = false) {
    auto* source = GameObject::Create(clip, parent)->AddComponent<AudioSource>();
    source->clip = SoundBank::Clip(clip);
    source->playOnAwake = false;  // every sound waits for the service, which minds the switch
    source->loop = loop;
    return source;
}

constexpr int kPooledSoundsPerTemplate = 4;  // nothing plays many at once

}  // namespace

GameObject* SoundObjectTemplate() {
    // The name is the guard: a second call finds it registered and skips the builder, so callers
    // share one template.
    if (!engine::Templates::Has(kSoundObjectTemplate)) {
        engine::Templates::Define(kSoundObjectTemplate, [](GameObject* root) {
            root->SetActive(false);
            auto* source = root->AddComponent<AudioSource>();
            source->clip = SoundBank::Clip("button");
            source->playOnAwake = false;
            root->AddComponent<game::Sound>()->source = source;
        });
    }
    return engine::Templates::Get(kSoundObjectTemplate);
}

void AddSoundService() {
    GameObject* root = GameObject::Create("SoundManager");
    engine::Transform* at = root->transform();
    auto* sounds = root->AddComponent<game::SoundManager>();
    sounds->button = AddSource(at, "button");
    sounds->popUp = AddSource(at, "popUp");
    sounds->celebrate = AddSource(at, "celebrate");
    sounds->unlock = AddSource(at, "unlock");
    sounds->notEnoughVC = AddSource(at, "notEnoughVC");
    sounds->menuBG = AddSource(at, "menuBG", true);
    sounds->gameplayBG = AddSource(at, "gameplayBG", true);
    // Appended in index order, so entry i of the list holds the clip that PerfectName(i) names.
    for (int i = 0; i < SoundBank::kPerfectCount; ++i)
        sounds->perfects.push_back(AddSource(at, SoundBank::PerfectName(i)));
    sounds->f_angryReaction = AddSource(at, "f_angryReaction");
    sounds->f_sadReaction = AddSource(at, "f_sadReaction");
    for (int i = 0; i < SoundBank::kHappyReactionCount; ++i)
        sounds->happyReactionSound.push_back(AddSource(at, SoundBank::HappyReactionName(i)));

    // The pool hangs under the manager's object. Its list holds a single template, so the preload
    // count concerns that one alone.
    auto* pool = GameObject::Create("SoundPool", at)->AddComponent<game::ObjectPool>();
    pool->templates = {SoundObjectTemplate()};
    pool->noOfPreloadObjects = kPooledSoundsPerTemplate;
    sounds->pool = pool;
}

}  // namespace content
