#include "game/content/level_effects.h"

#include "game/content/interface_style.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/content_kit.h"
#include "game/diving/fish_obj.h"
#include "game/diving/harpoon_fish_collector.h"
#include "game/diving/transitions_to_call.h"
#include "game/diving/ui_divelog_manager.h"
#include "game/diving/ui_fishing_controller.h"
#include "game/diving/ui_upgrade_card.h"
#include "game/extras/water_wakes_example.h"
#include "game/framework/zorvik_behaviour.h"
#include "game/restaurant/floor/currency_formatter.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/restaurant_boat_controller.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/upgrade_controller.h"
#include "game/restaurant/service/customer_controller.h"
#include "game/ui_effects/pooling_system_pellor.h"
#include "game/ui_effects/transforms_update_as_defined.h"
#include "game/ui_effects/ui_obj_pop_up_effect.h"
#include "game/ui_effects/ui_particle_system.h"

namespace game::content {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kAssetFile = "ui_effects.json";
constexpr int kMaxUnits = 64;
constexpr int kEffectsCanvasOrder = 50;

// A pop-up starts this far inside the screen's edges at least, so a catch at the bottom edge or
// a customer under the counter still shows its whole number.
constexpr Vec2 kPopUpMargin{160.0f, 120.0f};

Vec2 InsideTheScreen(Vec2 at) {
    return glm::clamp(at, kPopUpMargin,
                      Vec2{engine::kReferenceWidth, engine::kReferenceHeight} - kPopUpMargin);
}

LevelEffectsData::Burst ReadBurst(const AssetNode& j) {
    LevelEffectsData::Burst b;
    b.units = j["units"].Int(1, kMaxUnits);
    b.rate = j["rate"].Float(0.0f, 1000.0f);
    b.duration = j["duration"].Float(0.01f, 60.0f);
    b.lifetime = j["lifetime"].Vec2();
    // A lifetime of nothing would leave a particle a fraction of nothing through its life.
    if (!(b.lifetime.x > 0.0f) || b.lifetime.y < b.lifetime.x)
        j["lifetime"].Fail("must be [min, max] with 0 < min <= max seconds");
    b.speed = j["speed"].Vec2();
    b.coneAngle = j["coneAngle"].Float(0.0f, 360.0f);
    b.size = j["size"].Vec2();
    b.gravity = j["gravity"].Vec2();
    b.color = j["color"].Color();
    return b;
}

float ReadPopUpLifetime(const AssetNode& j) {
    const float lifetime = j.Float(0.0f, 60.0f);
    // The transition runs for the lifetime less 0.1 s: none left would never end.
    if (lifetime <= UiObjPopUpEffectManager::kEndMargin) j.Fail("must be more than 0.1 seconds");
    return lifetime;
}

LevelEffectsData::Water ReadWater(const AssetNode& j) {
    LevelEffectsData::Water w;
    w.center = j["center"].Vec3();
    w.scale = j["scale"].Vec3();
    // Across, the water's size; upright, how tall its rings stand.
    if (glm::any(glm::lessThan(w.scale, Vec3{0.01f})) ||
        glm::any(glm::greaterThan(w.scale, Vec3{100.0f})))
        j["scale"].Fail("must be from 0.01 to 100 on each axis");
    w.waterWidth = j["waterWidth"].Float(0.01f, 100.0f);
    w.gridSpacing = j["gridSpacing"].Float(0.001f, 100.0f);
    w.kernelHalfWidth = j["P"].Int(0, 16);
    w.damping = j["alpha"].Float(0.0f, 100.0f);
    w.color = j["color"].Color();
    // The grid's cost grows with its square: keep a step within a frame.
    if (GenerateWaterMesh::VerticesPerSide(w.waterWidth, w.gridSpacing) > 129)
        j["gridSpacing"].Fail("gives more than 129 vertices a side");
    // Mirrored neighbours past the far edge would be read outside the grid.
    if (!WaterWakesExample::GridHoldsKernel(w.waterWidth, w.gridSpacing, w.kernelHalfWidth))
        j["P"].Fail("reaches past the mirrored grid: waterWidth / gridSpacing must be at least P");
    return w;
}

// A rippling surface under `parent`, centred where the data puts it.
WaterWakesExample* BuildWater(const std::string& name, engine::Transform* parent,
                              const LevelEffectsData::Water& d) {
    engine::GameObject* holder = engine::GameObject::Create(name, parent);
    holder->transform().SetLocalPosition(d.center);
    holder->transform().SetLocalScale(d.scale);
    engine::GameObject* surface = engine::GameObject::Create(name + "Water", &holder->transform());
    surface->AddComponent<engine::MeshRenderer>(nullptr, Paint(d.color, "water"))->castShadows =
        false;
    surface->AddComponent<engine::BoxCollider>();
    auto* water = surface->AddComponent<WaterWakesExample>();
    water->waterWidth = d.waterWidth;
    water->gridSpacing = d.gridSpacing;
    water->P = d.kernelHalfWidth;
    water->alpha = d.damping;
    return water;
}

// An emitter of interface images that fly from where it stands into `target`.
UiParticleSystem* BuildEmitter(const std::string& name, engine::Transform* parent,
                               const LevelEffectsData::Burst& b, const char* sprite,
                               engine::GameObject* target) {
    // Without a target the units fly out and fade where they are.
    engine::RectTransform* rect = engine::CreateUiObject(name, parent);
    rect->SetSizeDelta(Vec2{10.0f});
    auto* system = rect->gameObject().AddComponent<UiParticleSystem>();
    system->duration = b.duration;
    system->particleGenerationRate = b.rate;
    system->width = 60.0f;
    system->height = 40.0f;
    system->emitterConeAngle = b.coneAngle;
    system->lifetimeMinMax = b.lifetime;
    system->startSpeedMinMax = b.speed;
    system->startSizeMinMax = Vec2{1.0f};
    system->startSizeProportion = Vec3{1.0f};
    system->startRotationMode = UiParticleSystem::StartRotationEnum::FlatRamdomZ;
    system->angularSpeedMode = UiParticleSystem::StartRotationEnum::FlatRamdomZ;
    system->angularSpeedFromTo = Vec2{-4.0f, 4.0f};
    system->gravityIntensityMinMax = b.gravity;
    system->noiseIntensity = 0.3f;
    system->colorOverLifetimeGradient = engine::Gradient::TwoColor(b.color, b.color);
    // Solid while it flies, gone as it lands in the counter.
    system->acTransparency = engine::AnimationCurve{
        {0.0f, 1.0f, 0.0f, 0.0f}, {0.85f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    system->acSizeOverLifetime = engine::AnimationCurve{
        {0.0f, 0.6f, 0.0f, 0.0f}, {0.25f, 1.15f, 0.0f, 0.0f}, {1.0f, 0.55f, 0.0f, 0.0f}};
    if (target) {
        system->convergeMode = UiParticleSystem::ConvergeToATargetEnum::ConvergeToATarget;
        system->convergeTargetToAssign = target;
    }
    auto* pool = rect->gameObject().AddComponent<UiParticleSystemPool>();
    pool->maxPartclesCount = b.units;
    const std::string unitName = name + "Unit";
    const Vec2 size = b.size;
    const std::string spriteName = sprite;
    engine::Resources::Register(
        engine::Template{unitName, [size, spriteName](engine::GameObject& go) {
                             auto* r = go.AddComponent<engine::RectTransform>();
                             r->SetSizeDelta(size);
                             auto* image = go.AddComponent<engine::Image>();
                             image->SetSprite(engine::SpriteLibrary::Get(spriteName));
                             image->raycastTarget = false;
                             go.AddComponent<UiParticleUnit>();
                         }});
    pool->uiParticleUnitPrefab = engine::Resources::Load(unitName);
    return system;
}

// Listens to the restaurant and starts the effects where the player looks.
class LevelEffects : public ZorvikBehaviour {
public:
    struct PaymentBurst {
        engine::Ref<engine::RectTransform> at;
        engine::Ref<UiParticleSystem> coins, notes;
    };
    std::vector<PaymentBurst> bursts;
    engine::Ref<UiObjPopUpEffectManager> paymentPopUps, newsPopUps;
    // A surface and what ploughs it: a sailing boat leaves a trail of rings behind it.
    struct Plough {
        engine::Ref<WaterWakesExample> water;
        engine::Ref<engine::GameObject> mover;
        Vec3 last{0.0f};
        bool placed = false;
    };
    std::vector<Plough> ploughs;
    // The dive's sea, the diver who splashes through it, and its surface drawn from below.
    engine::Ref<WaterWakesExample> sea;
    engine::Ref<engine::GameObject> diver;
    engine::Ref<engine::MeshRenderer> seaBelow;
    // A diver going through the surface pushes it as hard as this many frames of a press.
    static constexpr int kSplashPushes = 4;
    // How far apart, in the grid's own units, a boat's pushes fall: half a press across.
    static constexpr float kWakeSpacing = 0.1f;
    float landingSeconds = 0.0f;
    // The dive's: bubbles and a "+1" flying to the bag for each fish caught, a burst of stars
    // on each new best of the dive log (one emitter a best: two bests at once burst apart).
    std::vector<PaymentBurst> bubbles;
    engine::Ref<UiObjPopUpEffectManager> catchPopUps;
    std::array<engine::Ref<UiParticleSystem>, 2> bestBursts;
    engine::Ref<HarpoonFishCollector> collector;
    engine::Ref<Ui_Divelog_Manager> diveLog;
    engine::Ref<RestaurantPlayer> player;
    struct Card {
        engine::Ref<Ui_Upgrade_Card> card;
        int level = 0;
        bool shown = false;
    };
    std::vector<Card> cards;

    void Awake() override {
        ZorvikBehaviour::Awake();
        upgradeToken_ = Upgrade_UI::OnRecipeUpgrade.Subscribe(
            [this](FishType, int level) { News("RECIPE LEVEL " + std::to_string(level) + "!"); });
    }
    void Start() override {
        if (HarpoonFishCollector* c = collector.Get())
            caughtToken_ = c->actionOnCollectAFish.Subscribe([this](FishObj* f) { Caught(f); });
    }
    void OnDestroy() override {
        Upgrade_UI::OnRecipeUpgrade.Unsubscribe(upgradeToken_);
        if (HarpoonFishCollector* c = collector.Get())
            c->actionOnCollectAFish.Unsubscribe(caughtToken_);
    }

    void OnTakenCustomerService(CustomerController* customer, CustomerService* service) override {
        ZorvikBehaviour::OnTakenCustomerService(customer, service);
        engine::Camera* cam = engine::Camera::Main();
        if (!customer || !cam) return;
        const Vec3 screen =
            cam->WorldToScreenPoint(customer->transform().position() + Vec3{0, 1.8f, 0});
        if (screen.z <= 0.0f) return;  // behind the camera
        const Vec2 at{screen.x, screen.y};
        // The next burst that is not flying; when all are, the payment shows only its number.
        for (std::size_t tried = 0; tried < bursts.size(); ++tried) {
            PaymentBurst& b = bursts[next_];
            next_ = (next_ + 1) % bursts.size();
            if (!b.at || !b.coins || b.coins->running) continue;
            b.at->SetScreenPosition(at);
            b.coins->StartParticleSystem();
            b.notes->StartParticleSystem();
            // The customer pays right after this: the counter shows it as the first coins land.
            if (gm && gm->dollarCurrency) gm->dollarCurrency->HoldNextCountUp(landingSeconds);
            break;
        }
        const std::int64_t price = customer->PriceOfCurrentDish();
        if (price > 0)
            PopUp(
                paymentPopUps.Get(), at,
                "+$" + CurrencyFormatter::FormattedRNACount(static_cast<std::uint64_t>(price), 2));
    }

    void OnCompleteABuilder(ObjectBuilder* builder) override {
        ZorvikBehaviour::OnCompleteABuilder(builder);
        News("BUILT!");
    }

    void Update() override {
        WatchHands();
        WatchBests();
        WatchCards();
        for (Plough& p : ploughs) Stir(p);
        Splash();
    }

private:
    // A sailing boat pushes the water once each time it has gone a press's width across the
    // grid, so its trail is the same at any frame rate; at its berth or at anchor it leaves the
    // water still.
    static void Stir(Plough& p) {
        WaterWakesExample* water = p.water.Get();
        engine::GameObject* mover = p.mover.Get();
        if (!water || !mover) return;
        const Vec3 world = mover->transform().position();
        Vec3 now = water->transform().InverseTransformPoint(world);
        now.y = 0.0f;
        if (!p.placed) {
            p.last = now;
            p.placed = true;
        }
        if (glm::length(now - p.last) < kWakeSpacing) return;
        water->PushAt(water->transform().TransformPoint(now));
        p.last = now;
    }

    // The diver jumping in breaks the sea's surface where he goes through. (He comes back up
    // straight onto the boat's deck.)
    void Splash() {
        WaterWakesExample* water = sea.Get();
        engine::GameObject* d = diver.Get();
        if (!water || !d) return;
        // The underside shares the surface's mesh, made when the surface starts.
        if (engine::MeshRenderer* below = seaBelow.Get(); below && !below->mesh())
            below->SetMesh(water->waterMesh);
        const Vec3 at = d->transform().position();
        const float surface = water->transform().position().y;
        const bool above = at.y > surface;
        if (diverPlaced_ && diverAbove_ && !above) {
            for (int i = 0; i < kSplashPushes; ++i) water->PushAt(Vec3{at.x, surface, at.z});
        }
        diverAbove_ = above;
        diverPlaced_ = true;
    }

    static bool ScreenPointOf(const Vec3& world, Vec2& out) {
        engine::Camera* cam = engine::Camera::Main();
        if (!cam) return false;
        const Vec3 screen = cam->WorldToScreenPoint(world);
        out = Vec2{screen.x, screen.y};
        return screen.z > 0.0f;
    }
    static bool ScreenPointOf(const engine::GameObject& ui, Vec2& out) {
        const auto* rect = engine::RectTransform::Of(ui);
        if (!rect) return false;
        out = rect->ScreenPosition();
        return true;
    }

    void Caught(FishObj* fish) {
        Vec2 at;
        if (!fish || !ScreenPointOf(fish->transform().position(), at)) return;
        at = InsideTheScreen(at);
        for (std::size_t tried = 0; tried < bubbles.size(); ++tried) {
            PaymentBurst& b = bubbles[nextBubbles_];
            nextBubbles_ = (nextBubbles_ + 1) % bubbles.size();
            if (!b.at || !b.coins || b.coins->running) continue;
            b.at->SetScreenPosition(at);
            b.coins->StartParticleSystem();
            break;
        }
        engine::GameObject* unit = ShowPopUp(catchPopUps.Get(), at, "+1");
        if (!unit) return;
        if (auto* icon = unit->GetComponentInChildren<engine::Image>(true))
            if (fish->fishDataLocalCurrent.fishIcon)
                icon->SetSprite(fish->fishDataLocalCurrent.fishIcon);
    }

    // The cook's "MAX" sign turning on: the hands just filled up. The word rises from just
    // over the sign, not over it, where the two would read as one smudge.
    void WatchHands() {
        RestaurantPlayer* p = player.Get();
        const bool full = p && p->capacityTextHolder && p->capacityTextHolder->activeInHierarchy();
        if (full && !handsFull_) {
            const auto* sign = engine::RectTransform::Of(*p->capacityTextHolder);
            const engine::Rect box = sign ? sign->ScreenRect() : engine::Rect{};
            Vec2 seen;
            if (box.width > 0.0f && ScreenPointOf(sign->transform().position(), seen))
                PopUp(paymentPopUps.Get(), Vec2{box.x + box.width * 0.5f, box.y - 60.0f}, "MAX");
        }
        handsFull_ = full;
    }

    void WatchBests() {
        Ui_Divelog_Manager* log = diveLog.Get();
        for (std::size_t i = 0; i < bestBursts.size(); ++i) {
            UiParticleSystem* burst = bestBursts[i].Get();
            engine::GameObject* tag =
                log ? (i == 0 ? log->bestMaxFishTag : log->bestMaxDepthTag) : nullptr;
            const bool shown = tag && tag->activeInHierarchy();
            Vec2 at;
            if (shown && !bestShown_[i] && burst && ScreenPointOf(*tag, at)) {
                if (auto* rect =
                        engine::RectTransform::Of(burst->transform().parent()->gameObject()))
                    rect->SetScreenPosition(at);
                burst->StartParticleSystem();
            }
            bestShown_[i] = shown;
        }
    }

    // A gear card whose level rose while it was on screen was just bought.
    void WatchCards() {
        for (Card& c : cards) {
            Ui_Upgrade_Card* card = c.card.Get();
            if (!card) continue;
            const bool shown = card->gameObject().activeInHierarchy();
            // It rises from the card's top edge, over the gap above, and leaves the card's
            // new figures in sight.
            const auto* rect = engine::RectTransform::Of(card->gameObject());
            if (shown && c.shown && card->currentLevel > c.level && rect) {
                const engine::Rect box = rect->ScreenRect();
                PopUp(newsPopUps.Get(), Vec2{box.x + box.width * 0.5f, box.y},
                      "LEVEL " + std::to_string(card->currentLevel) + "!");
            }
            c.level = card->currentLevel;
            c.shown = shown;
        }
    }

    void News(const std::string& text) { PopUp(newsPopUps.Get(), Vec2{540.0f, 760.0f}, text); }
    static void PopUp(UiObjPopUpEffectManager* manager, Vec2 at, const std::string& text) {
        ShowPopUp(manager, at, text);
    }
    std::size_t next_ = 0;
    std::size_t nextBubbles_ = 0;
    bool diverPlaced_ = false;
    bool diverAbove_ = false;
    bool handsFull_ = false;
    std::array<bool, 2> bestShown_{};
    engine::EventToken upgradeToken_ = 0;
    engine::EventToken caughtToken_ = 0;
};

}  // namespace

engine::GameObject* ShowPopUp(UiObjPopUpEffectManager* manager, Vec2 at, const std::string& text) {
    if (!manager) return nullptr;
    // The units are the manager's children: only the spot moves, so those already out stay
    // over whoever they rose from.
    if (engine::GameObject* spot = manager->objForRefPoint.Get())
        if (auto* rect = engine::RectTransform::Of(*spot))
            rect->SetScreenPosition(InsideTheScreen(at));
    engine::GameObject* unit = manager->PopUpEffectRun();
    if (!unit) return nullptr;
    if (auto* label = unit->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
    return unit;
}

UiObjPopUpEffectManager* BuildPopUps(const std::string& name, engine::Transform* parent, int units,
                                     float lifetime, float fontSize, const engine::Color& color,
                                     bool withIcon) {
    engine::RectTransform* spot = engine::CreateUiObject(name + "Spot", parent);
    spot->SetSizeDelta(Vec2{10.0f});
    engine::RectTransform* rect = engine::CreateUiObject(name, parent);
    rect->SetSizeDelta(Vec2{10.0f});
    auto* pool = rect->gameObject().AddComponent<PoolingSystemPellor>();
    pool->maxObjectsInPool = units;
    pool->lifetimeOfUnit = lifetime;
    const std::string unitName = name + "Unit";
    engine::Resources::Register(engine::Template{
        unitName, [fontSize, color, withIcon](engine::GameObject& go) {
            go.AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2{10.0f});
            go.AddComponent<PoolingObjUnit>();
            engine::Text* label = UiText("Label", &go.transform(), Vec2{0.5f}, Vec2{0.0f},
                                         Vec2{700.0f, fontSize * 1.4f}, "", fontSize, color);
            label->raycastTarget = false;
            label->outline = content::style::kOutline;  // they rise over anything
            label->wrap = false;                        // one line, "RECIPE LEVEL 12!" too
            // An icon beside the number travels with it (a caught fish's picture).
            if (withIcon) {
                engine::Image* icon =
                    UiImage("Icon", &label->transform(), Vec2{0.5f}, Vec2{-fontSize * 1.3f, 0.0f},
                            Vec2{fontSize * 1.3f}, "fish", engine::Color::White());
                icon->raycastTarget = false;
                icon->preserveAspect = true;
            }
            go.AddComponent<UIObjPopUpEffect>()->uiObjToPop = &label->gameObject();
        }});
    pool->poolingObj = engine::Resources::Load(unitName);
    // Wired while inactive, so the manager meets its pool as it wakes and hands its settings
    // (these, and whatever a caller changes before the pool fills) to every unit.
    rect->gameObject().SetActive(false);
    auto* manager = rect->gameObject().AddComponent<UiObjPopUpEffectManager>();
    manager->poolingSystemPellor = pool;
    manager->uiPopUpEffectType = UiObjPopUpEffectManager::UiPopUpEffectType::PopUpwards;
    manager->uiPopUpEffectSpawnType =
        UiObjPopUpEffectManager::UiPopUpEffectSpawnType::AtRefObjPosAtUi;
    manager->objForRefPoint = &spot->gameObject();
    rect->gameObject().SetActive(true);
    return manager;
}

LevelEffectsData LevelEffectsData::FromAsset(const AssetNode& root) {
    LevelEffectsData d;
    const AssetNode pay = root["payment"];
    d.bursts = pay["bursts"].Int(1, kMaxUnits);
    d.coins = ReadBurst(pay["coins"]);
    d.notes = ReadBurst(pay["notes"]);
    d.paymentPopUps = pay["popUps"].Int(1, kMaxUnits);
    d.paymentPopUpLifetime = ReadPopUpLifetime(pay["popUpLifetime"]);
    d.paymentPopUpColor = pay["popUpColor"].Color();
    const AssetNode news = root["news"];
    d.newsPopUps = news["popUps"].Int(1, kMaxUnits);
    d.newsPopUpLifetime = ReadPopUpLifetime(news["popUpLifetime"]);
    d.newsColor = news["color"].Color();
    const AssetNode dive = root["dive"];
    d.bubbles = ReadBurst(dive["bubbles"]);
    d.bubbleBursts = dive["bubbleBursts"].Int(1, kMaxUnits);
    d.catchPopUps = dive["popUps"].Int(1, kMaxUnits);
    d.catchPopUpLifetime = ReadPopUpLifetime(dive["popUpLifetime"]);
    d.catchColor = dive["color"].Color();
    d.stars = ReadBurst(dive["stars"]);
    d.bay = ReadWater(root["bay"]);
    const AssetNode sea = root["sea"];
    d.sea = ReadWater(sea);
    d.seaColorBelow = sea["colorBelow"].Color();
    d.seaGlowBelow = sea["glowBelow"].Color();
    d.seaBelowDrop = sea["belowDrop"].Float(0.0f, 10.0f);
    return d;
}

namespace {

void BuildLevelEffects(LevelScene& level) {
    const LevelEffectsData d = LevelEffectsData::FromAsset(AssetFile::Load(kAssetFile).root());
    engine::GameObject* holder = engine::GameObject::Create("LevelEffects", level.world);
    auto* effects = holder->AddComponent<LevelEffects>();

    // Over the restaurant's and the dive's interfaces, under the fade to black.
    engine::Transform* layer = CreateScreenCanvas("EffectsCanvas", kEffectsCanvasOrder);
    // Every number over every flying coin, and all of them in two draws.
    layer->gameObject().GetComponent<engine::Canvas>()->labelsOnTop = true;
    engine::GameObject* counter = nullptr;
    if (CurrencySystem* money =
            level.gameManager ? level.gameManager->dollarCurrency.Get() : nullptr)
        counter = money->iconImageUI ? &money->iconImageUI->gameObject() : &money->gameObject();
    for (int i = 0; i < d.bursts; ++i) {
        engine::RectTransform* at = engine::CreateUiObject("PaymentBurst", layer);
        at->SetSizeDelta(Vec2{10.0f});
        LevelEffects::PaymentBurst burst;
        burst.at = at;
        burst.notes = BuildEmitter("Notes", &at->transform(), d.notes, "white", counter);
        burst.coins = BuildEmitter("Coins", &at->transform(), d.coins, "coin", counter);
        effects->bursts.push_back(burst);
    }
    // The first coins fade into the counter at 85% of the shortest life.
    effects->landingSeconds = d.coins.lifetime.x * 0.85f;
    effects->paymentPopUps = BuildPopUps("PaymentPopUps", layer, d.paymentPopUps,
                                         d.paymentPopUpLifetime, 84.0f, d.paymentPopUpColor);
    effects->newsPopUps =
        BuildPopUps("NewsPopUps", layer, d.newsPopUps, d.newsPopUpLifetime, 96.0f, d.newsColor);

    // The dive's.
    auto* dive = engine::GameObject::FindObjectOfType<Ui_Fishing_Controller>(true);
    engine::GameObject* bag =
        dive && dive->textCapacity ? &dive->textCapacity->gameObject() : nullptr;
    for (int i = 0; i < d.bubbleBursts; ++i) {
        engine::RectTransform* at = engine::CreateUiObject("CatchBubbles", layer);
        at->SetSizeDelta(Vec2{10.0f});
        LevelEffects::PaymentBurst burst;
        burst.at = at;
        burst.coins = BuildEmitter("Bubbles", &at->transform(), d.bubbles, "ring", nullptr);
        effects->bubbles.push_back(burst);
    }
    UiObjPopUpEffectManager* caught = BuildPopUps("CatchPopUps", layer, d.catchPopUps,
                                                  d.catchPopUpLifetime, 72.0f, d.catchColor, true);
    if (bag) {
        caught->uiPopUpEffectType = UiObjPopUpEffectManager::UiPopUpEffectType::PopAndSnapToTarget;
        caught->objToSnapRef = bag;
    }
    effects->catchPopUps = caught;
    for (engine::Ref<UiParticleSystem>& burst : effects->bestBursts) {
        engine::RectTransform* bestAt = engine::CreateUiObject("BestBurst", layer);
        bestAt->SetSizeDelta(Vec2{10.0f});
        burst = BuildEmitter("Stars", &bestAt->transform(), d.stars, "star", nullptr);
    }
    effects->collector = engine::GameObject::FindObjectOfType<HarpoonFishCollector>(true);
    effects->diveLog = engine::GameObject::FindObjectOfType<Ui_Divelog_Manager>(true);
    effects->player = engine::GameObject::FindObjectOfType<RestaurantPlayer>(true);
    for (Ui_Upgrade_Card* card : engine::GameObject::FindObjectsOfType<Ui_Upgrade_Card>(true))
        effects->cards.push_back({card, card->currentLevel, false});

    WaterWakesExample* bay = BuildWater("Bay", level.world, d.bay);
    if (auto* boat = engine::GameObject::FindObjectOfType<Restaurant_Boat_Controller>(true))
        if (boat->boatObject) effects->ploughs.push_back({bay, &boat->boatObject->gameObject()});

    // The dive's sea, around where the dive boat anchors; its boat and its diver stir it.
    auto* moves = engine::GameObject::FindObjectOfType<TransitionsToCall>(true);
    engine::GameObject* diveBoat = moves && moves->transitionBoatGoOut
                                       ? moves->transitionBoatGoOut->objToTransition.Get()
                                       : nullptr;
    if (diveBoat && diveBoat->transform().parent()) {
        WaterWakesExample* sea = BuildWater("SeaWakes", diveBoat->transform().parent(), d.sea);
        effects->ploughs.push_back({sea, diveBoat});
        effects->sea = sea;
        effects->diver = moves->playerObj;
        // From below, the surface is the bright sheet over the diver: the same rings drawn
        // again under it.
        engine::GameObject* below = engine::GameObject::Create("SeaWakesBelow", &sea->transform());
        below->transform().SetLocalPosition(Vec3{0.0f, -d.seaBelowDrop / d.sea.scale.y, 0.0f});
        // It glows as the sheet around it does; lit from above through it, only the rings'
        // slopes catch the sun and glint.
        std::shared_ptr<engine::Material> sheet = Paint(d.seaColorBelow);
        sheet->SetColor("_EmissionColor", d.seaGlowBelow);
        auto* underside = below->AddComponent<engine::MeshRenderer>(nullptr, sheet);
        underside->castShadows = false;
        underside->receiveShadows = false;
        effects->seaBelow = underside;
    }
}

}  // namespace

std::vector<LevelPart> LevelEffectsParts() {
    constexpr int kKernelSlices = 8;
    std::vector<LevelPart> parts{&BuildLevelEffects};
    for (int k = 0; k < kKernelSlices; ++k) {
        parts.push_back([k](LevelScene&) {
            for (WaterWakesExample* water :
                 engine::GameObject::FindObjectsOfType<WaterWakesExample>(true)) {
                WaterWakesExample::PrepareKernel(water->P, k, kKernelSlices);
            }
        });
    }
    return parts;
}

}  // namespace game::content
