#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Events.h"
#include "engine/core/FrameTicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Log.h"
#include "engine/core/Presentation.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/coroutines/Coroutines.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DrawList.h"
#include "engine/tweens/Tweens.h"

namespace engine {

struct EngineConfig {
    uint32_t seed = 1;
    float fixedDeltaTime = 1.0f / 60.0f;
};

// The engine: owns the object tree and the services, and steps frames. One frame:
//  1. the clock is read; input is sampled; time advances (deltaTime = frame time x timeScale)
//  2. trigger contacts raise OnTriggerEnter2D
//  3. Start for newly enabled components, then Update in hierarchy order
//  4. coroutines waiting for the next frame, game seconds or a condition resume
//  5. tweens advance, then LateUpdate, animators, particles
//  6. the frame is drawn into the draw list
//  7. coroutines waiting for the end of the frame resume
//  8. deferred destroys happen; a pending scene change is carried out
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame with the fixed frame time, or with the given real frame time.
    void Step();
    void Step(double frameTime);

    // A new active object: a root of the current scene, or a child of `parent`.
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    // A fresh copy of the template, inactive, named like the template.
    GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
    // Destroys the object at the end of the frame.
    void Destroy(GameObject& object);
    // Keeps the object's root alive across scene changes.
    void DontDestroyOnLoad(GameObject& object);

    size_t RootCount() const { return roots_.size(); }
    // Objects alive in this engine: every scene's, those kept across scene changes and
    // those waiting for their deferred destroy.
    size_t liveObjectCount() const { return liveObjects_; }
    // The wall-clock seconds the last Step took, from input to the last deferred destroy:
    // the frame's own work, without the platform's drawing and waiting.
    double lastStepSeconds() const { return lastStepSeconds_; }
    GameObject& GetRoot(size_t index) const { return *roots_[index]; }
    // The first active object with this name anywhere in the tree, or null.
    GameObject* FindObject(std::string_view name) const;
    template <typename T>
    T* FindObjectOfType() const;

    void AddTicker(TickPhase phase, FrameTicker& ticker);
    void RemoveTicker(TickPhase phase, FrameTicker& ticker);

    // Application notifications, sent to every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Raised by SendApplicationPause before the components hear it.
    Events<bool>& OnApplicationPause() { return onApplicationPause_; }

    // Raised at the very start of each frame, before input is sampled: the place where
    // input sources (the platform, the autoplay player) feed the input model.
    Events<>& OnFrameStart() { return onFrameStart_; }
    // Raised next, with the frame's real frame time, once the sources have fed the input
    // model and before it applies their events: where a recording of play keeps what the
    // frame runs on (input().queued(), clock(), screen()) before any of the game's code runs.
    Events<double>& OnFrameInput() { return onFrameInput_; }

    // Drawing can be switched off for headless runs that take no screenshot.
    void SetDrawEnabled(bool enabled) { drawEnabled_ = enabled; }

    // Lives exactly as long as this engine: class-wide state that belongs to one run keeps
    // a weak reference and starts afresh with the next engine, even at the same address.
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

    float fixedDeltaTime() const { return fixedDeltaTime_; }
    Time& time() { return time_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    // The application and device facts, which the platform sets before the game starts.
    Application& application() { return application_; }
    const Application& application() const { return application_; }
    Templates& templates() { return templates_; }
    SceneManager& scenes() { return scenes_; }
    Coroutines& coroutines() { return coroutines_; }
    Tweens& tweens() { return tweens_; }
    Physics2D& physics() { return physics_; }
    Input& input() { return input_; }
    DrawList& drawList() { return drawList_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    // The player's choices of how things are shown (text size, motion, contrast).
    Presentation& presentation() { return presentation_; }
    const Presentation& presentation() const { return presentation_; }

    // Counts changes to which components are active and enabled and to hierarchy order:
    // objects made, destroyed, (de)activated or moved, components added, enabled or
    // disabled. What is worked out from the tree can be kept while it stays the same.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void MarkHierarchyChanged() { ++hierarchyVersion_; }
    // Counts changes to what canvas groups allow below them (interaction, raycasts); with
    // the hierarchy's version, all that an answer worked out from the groups depends on.
    uint64_t canvasGroupsVersion() const { return canvasGroupsVersion_; }
    void MarkCanvasGroupsChanged() { ++canvasGroupsVersion_; }

    // Used by GameObject and SceneManager.
    void OnObjectMade() { ++liveObjects_; }
    void OnObjectGone() { --liveObjects_; }
    void AdoptRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& root);
    void OnObjectDeactivated(GameObject& object);
    void DestroySceneObjects();

private:
    GameObject& MakeObject(std::string name, GameObject* parent, bool active);
    // The active and enabled components in hierarchy order into frameComponents_, and of
    // those the ones still to start and the ones whose class has each frame callback,
    // walked again only when the hierarchy has changed since the last time.
    void CollectActiveComponents();
    void DestroyNow(GameObject& object);
    void RunTickers(TickPhase phase, float dt, float unscaledDt);
    void DrawFrame();

    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    // Before the objects, which count themselves out as they go.
    size_t liveObjects_ = 0;
    double lastStepSeconds_ = 0.0;
    float fixedDeltaTime_;
    Log log_;
    Application application_;
    Time time_;
    Clock clock_;
    Random random_;
    Templates templates_;
    SceneManager scenes_;
    Coroutines coroutines_;
    Tweens tweens_;
    Physics2D physics_;
    Input input_;
    DrawList drawList_;
    Screen screen_;
    Presentation presentation_;
    Events<> onFrameStart_;
    Events<double> onFrameInput_;
    Events<bool> onApplicationPause_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Component*> frameComponents_;
    std::vector<Component*> starting_;
    std::vector<Component*> updating_;
    std::vector<Component*> lateUpdating_;
    std::vector<Component*> drawing_;
    uint64_t hierarchyVersion_ = 1;
    uint64_t canvasGroupsVersion_ = 0;
    uint64_t collectedVersion_ = 0;
    std::vector<FrameTicker*> tickers_[2];
    // A ticker removed while tickers run leaves a gap in its list, closed after its phase's
    // next run.
    bool tickerGaps_[2] = {false, false};
    int tickersIterating_ = 0;
    uint64_t nextCreationIndex_ = 0;
    bool drawEnabled_ = true;
};

template <typename T>
T* Engine::FindObjectOfType() const {
    for (const auto& root : roots_) {
        if (T* found = root->GetComponentInChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
