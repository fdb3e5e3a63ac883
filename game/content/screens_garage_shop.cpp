// The garage's car and skin tabs (a carousel of 3D previews with a rotate mode, the centred
// entry's name and its select or buy button) and the shop's consumables, safe and safe-contents
// pages. The carousels' drag area is an invisible widget over them: pointer events reach
// widgets only. Arrow keys (and the arrow buttons) step the carousel; Enter takes the centred
// entry.
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/core/method_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/model_over_widget.h"
#include "engine/ui/ui.h"
#include "game/content/layers.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/content/track_model_kit.h"
#include "game/screens/gui_controller.h"
#include "game/screens/shop_screen_parts.h"
#include "game/shop/circular_scroll.h"
#include "game/shop/rotate_model_with_drag.h"
#include "game/shop/shop_item_selectors.h"

namespace game {

using engine::GameObject;
using engine::Label;
using engine::Sprite;
using engine::Widget;
using namespace screens_kit;

namespace {

// ---- tuning (scene data of the carousels) -----------------------------------------------------
constexpr int kSlots = 5;
// Four units at 100 px each put neighbouring entries 400 virtual px apart before the side scale.
constexpr float kSlotSpacing = 4.0f;      // carousel units (one unit is kPixelsPerUnit)
constexpr float kPixelsPerUnit = 100.0f;   // virtual px
// Used twice, for the distance of the row from the camera and for its scale. Both must use the
// same value or a unit no longer measures kPixelsPerUnit on screen.
constexpr float kCarouselDepth = 8.0f;    // world units past the 3D UI camera's near plane
constexpr float kSideScale = 0.62f;
// Derived so that it follows a change of scale: a drag of 100 px moves the row by 1 unit, and 400
// px by one slot.
constexpr float kDragAmount = 1.0f / kPixelsPerUnit;  // the slots follow the pointer
constexpr float kRecenterSpeed = 9.0f;    // carousel units per second
// Shared by the row's glide and by the turning model's glide in rotate mode.
constexpr float kGlideSeconds = 0.45f;
constexpr float kSpinDegreesPerSecond = 22.0f;
constexpr float kRotatePerPixel = 0.6f;   // degrees
constexpr float kTurnBackSeconds = 0.6f;
// Duration of one step; a slot of 4 units in 0.18 seconds is about 22 units per second.
constexpr float kKeyStepSeconds = 0.18f;

// Steps a carousel one slot with the arrow keys or the arrow buttons, and takes the centred
// entry with Enter, while its page shows.
class CarouselKeys : public engine::Component {
 public:
  // Not owned. It is set after the component is added, so Step checks it for null.
  CircularScroll* scroll = nullptr;
  engine::Ref<engine::GameObject> selectButton, buyButton;

  // Keys and on-screen arrows end in the same StepLeft and StepRight, so both obey the same
  // checks.
  void Update() override {
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::Left)) StepLeft();
    if (Input::GetKeyDown(Key::Right)) StepRight();
    if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) {
      // The two buttons share a place on the page, and the key acts on one that is visible and
      // enabled. Going through Click runs the same handler as a press, so the purchase and
      // selection logic is not repeated here.
      for (auto* b : {&selectButton, &buyButton})
        if (*b && (*b)->activeInHierarchy())
          if (auto* button = (*b)->GetComponent<engine::Button>(); button && button->isEnabled()) button->Click();
    }
  }
  // The entry right of the centre comes in: the row moves left.
  void StepRight() { Step(-1); }
  // Positive distances move the row right, which brings in the entry left of the centre.
  void StepLeft() { Step(1); }

 private:
  // `dir` is the direction the row moves, not the direction of the choice. A step is ignored while
  // the drag area takes no pointer input, so keys cannot move the row when dragging is switched
  // off.
  void Step(int dir) {
    if (!scroll || !scroll->dragCollider || !scroll->dragCollider->raycastTarget) return;
    // A new press ends the step still running; two routines would otherwise move the row at the
    // same time.
    StopAllRoutines();
    StartRoutine("Step", Move(dir * scroll->distanceBetweenElements));
  }
  // Plays a step as if it were a drag: start, small movements over several frames, end. Each frame
  // moves by the difference between the wanted total and what was already moved, so the parts add
  // up to `distance` at any frame rate. With a distance of 4 and frames of 0.1 seconds, the first
  // moves 2.22, the second is capped at the full distance and moves 1.78.
  engine::Routine Move(float distance) {
    scroll->OnDragStart();
    float moved = 0, t = 0;
    while (t < kKeyStepSeconds) {
      t += engine::Time::deltaTime;
      float target = distance * std::min(1.0f, t / kKeyStepSeconds);
      scroll->moveAllElements(target - moved);
      moved = target;
      co_await engine::NextFrame();
    }
    scroll->lastMovement = 0;  // no glide after a step: straight to the recentring
    // Must come after the last movement is cleared, since ending the drag is what hands the row
    // back to the scroll.
    scroll->OnDragEnd();
  }
};

// A slot: a round pedestal the preview stands on.
GameObject* BuildSlot() {
  // The slot itself carries the rotation speed, so the pedestal and whatever is put on the slot
  // turn together.
  GameObject* slot = GameObject::Create("Slot");
  slot->AddComponent<CircularScrollElement>()->AnglesRotationPerSecond = kSpinDegreesPerSecond;
  // Both carousels ask for the mesh under the same name, so its shape and colours belong to that
  // name. The gold disc is narrower than the blue base, 2.0 against 2.2, which leaves a blue rim.
  auto pedestal = trackkit::Cached("garage_pedestal", [] {
    return engine::MeshBuilder()
        .AddCylinder({0, -0.12f, 0}, 2.2f, 0.24f, {0.16f, 0.22f, 0.42f, 1}, 28)
        .AddCylinder({0, 0.01f, 0}, 2.0f, 0.04f, {1.0f, 0.78f, 0.15f, 1}, 28)
        .Build("garage_pedestal");
  });
  trackkit::MeshChild(slot, "Pedestal", pedestal, trackkit::Lit());
  return slot;
}

const engine::Template* SlotTemplate() {
  // Looked up each time: the template registry starts over with the world.
  if (const engine::Template* t = engine::Templates::Find("GarageSlot")) return t;
  // Reached on the first request in a world. The car page registers the template and the skin page
  // then finds it.
  return engine::Templates::Register("GarageSlot", BuildSlot);
}

// Puts a price with its currency icon on a button. Coin and bill icons are made on the same spot,
// both active, and handed back so that the caller can store them and the display can switch
// between them. `coin` and `bill` must not be null.
Label* AddPrice(Widget* button, GameObject** coin, GameObject** bill, float fontSize) {
  *coin = AddSprite(button, "CoinIcon", "coin", kWhite, kCenter, {-52, 4}, {50, 50}, 4)->gameObject();
  *bill = AddSprite(button, "BillIcon", "bill", kWhite, kCenter, {-52, 4}, {50, 50}, 4)->gameObject();
  Label* price = AddLabel(button, "Price", "0", fontSize, kCenter, {24, 4}, {130, 50}, kWhite, 5);
  return price;
}

// What BuildCarouselPage hands back besides the provider. `centre` is the root of the 3D row; it
// is not a child of the page, so the caller has to hide it separately.
struct CarouselParts {
  CircularScroll* scroll = nullptr;
  GameObject* centre = nullptr;
};

// The carousel and the centred entry's widgets on a tab page; `provider` dresses the slots.
template <typename Provider>
Provider* BuildCarouselPage(const ScreensBuild& b, Widget* page, const char* name, CarouselParts* out) {
  // The drag area and the provider live on one invisible widget over the carousel.
  Widget* area = AddBox(page, "Carousel", kCenter, {0, 22}, {100, 300});
  // The inset of 150 keeps the drag area clear of the name and buttons below: the name's top edge
  // is at 118 + 27 = 145.
  Fill(area, page, {0, 150, 0, 86});
  // Makes the invisible widget receive drags. CarouselKeys reads the same flag to decide whether a
  // step is allowed.
  area->raycastTarget = true;
  // Below the page's buttons, which use depths 4 to 6, so that a press on a button is not taken as
  // a drag.
  area->depth = 3;
  Sprite* glow = AddSprite(page, "SpotLight", "glow", {0.45f, 0.7f, 1, 0.55f}, kCenter, {0, 20}, {620, 300}, 1);

  GameObject* centre = GameObject::Create(std::string(name) + "Carousel");
  centre->SetLayer(layers::UI3D);
  // Keeps the 3D row over the drag area, so moving or resizing that widget also moves the models.
  auto* follow = centre->AddComponent<engine::ModelOverWidget>();
  follow->widget = area;
  follow->depthOffset = kCarouselDepth;
  // Without a 3D camera the row keeps its unit scale, as there is no view to measure.
  if (engine::Camera* cam = b.root->camera3D()) {
    // Height of the camera's view at the row's distance, divided by the virtual screen height,
    // gives world units per virtual pixel. For example, a 90 degree view at distance 10 is 2 * 10
    // * tan(45) = 20 units high. Multiplying by kPixelsPerUnit then makes one carousel unit 100
    // px, whatever the field of view.
    float unitsPerPixel = 2.0f * (cam->nearClipPlane + kCarouselDepth) * std::tan(glm::radians(cam->fieldOfView) * 0.5f) /
                          kVirtualHeight;
    centre->transform()->SetLocalScale(glm::vec3(kPixelsPerUnit * unitsPerPixel));
  }
  // Seen a little from above, as on a showroom floor.
  centre->transform()->SetLocalEulerAngles({-16, 0, 0});

  // On the same object as the drag area, because the select and buy buttons below call their
  // methods on that object.
  Provider* provider = area->gameObject()->AddComponent<Provider>();
  // Selected mark, select button, buy button, name and "new" badge under the carousel.
  provider->itemName = AddLabel(page, "ItemName", "", 40, {0.5f, 0}, {0, 118}, {600, 54}, kYellow, 4);
  // The selected mark, the select button and the buy button share one place. The provider gets all
  // three so that it can switch between them by the state of the centred entry.
  Widget* selected = AddCard(page, "Selected", {0.1f, 0.5f, 0.25f, 0.9f}, {0.5f, 0}, {0, 58}, {300, 72}, 4);
  AddSprite(selected, "Check", "check", kWhite, {0, 0.5f}, {48, 2}, {46, 46}, 5);
  AddLabel(selected, "Label", "SELECTED", 32, kCenter, {24, 2}, {200, 50}, kWhite, 5);
  provider->itemSelectedWidget = selected->gameObject();
  ButtonDef select;
  select.name = "SelectButton";
  select.face = kGreen;
  select.rel = {0.5f, 0};
  select.offset = {0, 58};
  select.size = {300, 80};
  select.term = "GARAGE/SELECT";
  select.fontSize = 36;
  select.depth = 4;
  engine::Button* selectButton = AddButton(page, select);
  provider->selectItemButton = selectButton->gameObject();
  // Copied for the same place, size and depth. The term is cleared because a price or a message
  // takes the place of a fixed caption.
  ButtonDef buy = select;
  buy.name = "BuyButton";
  buy.face = kOrange;
  buy.term.clear();
  engine::Button* buyButton = AddButton(page, buy);
  Widget* buyFace = buyButton->GetComponent<Widget>();
  GameObject *coin = nullptr, *bill = nullptr;
  // The provider needs the parts of the buy button one by one: price, both currency icons, and a
  // message that can stand in for them.
  provider->buyButtonReferences.Button = buyButton;
  provider->buyButtonReferences.buttonSprite = buyButton->GetComponent<Sprite>();
  provider->buyButtonReferences.GameCurrencyPriceLabel = AddPrice(buyFace, &coin, &bill, 38);
  provider->buyButtonReferences.CoinIcon = coin;
  provider->buyButtonReferences.BuckIcon = bill;
  Label* message = AddLabel(buyFace, "Message", "", 30, kCenter, {0, 4}, {280, 50}, kWhite, 5);
  provider->buyButtonReferences.messageLabel = message;
  // Hidden at first, since it covers the same area as the price.
  message->gameObject()->SetActive(false);
  Sprite* badge = AddSprite(page, "NewBadge", "star", kRed, {0.5f, 0}, {210, 128}, {74, 74}, 5);
  AddTermLabel(badge, "Label", "GARAGE/NEW", 22, kCenter, {0, 0}, {70, 30}, kWhite, 6);
  AddPulse(badge->gameObject(), 0.12f, 0.5f);
  provider->newItemSprite = badge->gameObject();
  // The handlers are bound by name, and the two providers name theirs differently, so the template
  // argument picks the pair. A third provider type would fall into the vehicle branch; extend both
  // lines when adding one.
  selectButton->BindOnClick(area->gameObject(), std::is_same_v<Provider, SkinSelectorOnCircularScroll> ? "SelectCharacter" : "SelectVehicle");
  buyButton->BindOnClick(area->gameObject(), std::is_same_v<Provider, SkinSelectorOnCircularScroll> ? "BuyCharacter" : "BuyVehicle");

  // Five slots, 4 units apart, are reused around `centre`, and the provider fills them as they
  // move. All the settings are made here, before the scroll runs.
  auto* scroll = area->gameObject()->AddComponent<CircularScroll>();
  scroll->slotTemplate = SlotTemplate();
  scroll->dragElementsCount = kSlots;
  // The slots are laid out around this object, so its scale and tilt apply to the whole row.
  scroll->centerTransform = centre;
  scroll->distanceBetweenElements = kSlotSpacing;
  scroll->dragAmount = kDragAmount;
  scroll->recenterSpeed = kRecenterSpeed;
  scroll->scaleFactorWhenNotSelected = kSideScale;
  scroll->scrollSelectorController = provider;
  scroll->secondsOfInertMovement = kGlideSeconds;

  // Rotate mode: its own drag area over the carousel, off until the rotate button.
  Widget* rotateArea = AddBox(page, "RotateArea", kCenter, {0, 0}, {100, 100});
  // Covers exactly the carousel's drag area. With depth 4 against 3 it lies on top, so while it is
  // on it gets the drags and the row stays still.
  Fill(rotateArea, area);
  rotateArea->depth = 4;
  auto* rotator = rotateArea->gameObject()->AddComponent<RotateModelWithDrag>();
  rotator->circularScroll = scroll;
  // At 0.6 degrees per pixel, a drag of 300 px turns the model by half a turn.
  rotator->rotationAmountOnDrag = kRotatePerPixel;
  rotator->timeUntillRecenter = kTurnBackSeconds;
  rotator->secondsOfInertMovement = kGlideSeconds;
  // Lives on the page, not on the drag area, so the two buttons below must bind to the page's
  // object.
  auto* toggle = page->gameObject()->AddComponent<DragRotationController>();
  toggle->dragRotator = rotator;
  toggle->zoomDuration = 0.3f;
  // Makes the button that enters rotate mode and the one that leaves it, at the same spot, and
  // stores each in its own field of the controller.
  for (bool on : {true, false}) {
    ButtonDef def;
    def.name = on ? "RotateButton" : "RotateDoneButton";
    def.face = on ? kBlue : kRed;
    def.rel = {1, 0};
    def.offset = {-130, 58};
    def.size = {200, 72};
    def.icon = on ? "arrow" : "close";
    def.term = on ? "GARAGE/ROTATE" : "GARAGE/DONE";
    def.fontSize = 28;
    def.depth = 5;
    engine::Button* button = AddButton(page, def);
    button->BindOnClick(page->gameObject(), on ? "EnableRotation" : "DisableRotation");
    (on ? toggle->enableButton : toggle->disableButton) = button->gameObject();
  }
  // Must follow the loop: `enableButton` is null until the first pass has set it.
  scroll->zoomItemButton = toggle->enableButton->GetComponent<engine::Button>();

  // On the drag area's object, where the arrow buttons look for StepLeft and StepRight. Being a
  // component there, it stops reading keys when the page is hidden.
  auto* keys = area->gameObject()->AddComponent<CarouselKeys>();
  keys->scroll = scroll;
  keys->selectButton = selectButton->gameObject();
  keys->buyButton = buyButton->gameObject();
  // Depth 6 puts the arrows above both drag areas, so they still receive presses where they
  // overlap the carousel.
  for (int dir : {-1, 1}) {
    ButtonDef arrow;
    arrow.name = dir < 0 ? "PrevButton" : "NextButton";
    arrow.round = true;
    arrow.face = {0.22f, 0.3f, 0.5f, 1};
    arrow.icon = "arrow";
    arrow.rel = {dir < 0 ? 0.0f : 1.0f, 0.5f};
    arrow.offset = {dir < 0 ? 60.0f : -60.0f, 40};
    arrow.size = {78, 78};
    arrow.depth = 6;
    engine::Button* button = AddButton(page, arrow);
    button->BindOnClick(area->gameObject(), dir < 0 ? "StepLeft" : "StepRight");
    // The icon points right, so the previous button is turned as a whole; on a round face the turn
    // shows only in the icon.
    if (dir < 0) button->transform()->SetLocalEulerAngles({0, 0, 180});
  }
  (void)b;
  (void)glow;
  out->scroll = scroll;
  out->centre = centre;
  return provider;
}

// Makes the method names used by BindOnClick known. A name here must match the string in
// BuildCarouselPage letter by letter, because the compiler does not compare them.
void RegisterGarageHandlers() {
  RegisterShopSelectorHandlers();
  engine::MethodRegistry::Register<DragRotationController>("EnableRotation", &DragRotationController::EnableRotation);
  engine::MethodRegistry::Register<DragRotationController>("DisableRotation", &DragRotationController::DisableRotation);
  engine::MethodRegistry::Register<CarouselKeys>("StepLeft", &CarouselKeys::StepLeft);
  engine::MethodRegistry::Register<CarouselKeys>("StepRight", &CarouselKeys::StepRight);
}

// ---- the safe's 3D model ----------------------------------------------------------------------

// A unit-sized safe: body, door with a dial; "Open" swings the door, "Idle" rocks it gently.
GameObject* BuildSafe(GameObject* parent) {
  using trackkit::MeshChild;
  // A null parent gives a root object; the shop page uses that and attaches the safe afterwards.
  GameObject* root = GameObject::Create("Box3D", parent ? parent->transform() : nullptr);
  root->SetLayer(layers::UI3D);
  GameObject* box = trackkit::Child(root, "Box");
  auto body = trackkit::Cached("safe_body", [] {
    return engine::MeshBuilder()
        .AddBox({0, 0, 0}, {1, 0.9f, 0.9f}, {0.32f, 0.2f, 0.62f, 1})
        .AddBox({0, -0.5f, 0}, {1.06f, 0.1f, 0.96f}, {0.2f, 0.12f, 0.4f, 1})
        .AddBox({0, 0.48f, 0}, {1.06f, 0.08f, 0.96f}, {1.0f, 0.78f, 0.15f, 1})
        .Build("safe_body");
  });
  auto door = trackkit::Cached("safe_door", [] {
    return engine::MeshBuilder()
        .AddBox({0.4f, 0, 0}, {0.8f, 0.74f, 0.06f}, {0.45f, 0.3f, 0.85f, 1})
        .AddBox({0.4f, 0, -0.05f}, {0.36f, 0.36f, 0.06f}, {1.0f, 0.84f, 0.25f, 1})
        .AddBox({0.4f, 0, -0.09f}, {0.05f, 0.22f, 0.04f}, {0.2f, 0.12f, 0.4f, 1})
        .Build("safe_door");
  });
  MeshChild(box, "Body", body, trackkit::Lit());
  // The door mesh runs from x = 0 to 0.8 from its own origin, so turning the hinge swings the door
  // about its edge. At -0.4 the closed door spans -0.4 to 0.4, centred on the body, and z = -0.46
  // puts it just in front of the body's face at -0.45.
  GameObject* hinge = trackkit::Child(box, "Hinge", {-0.4f, 0, -0.46f});
  MeshChild(hinge, "Door", door, trackkit::Lit());
  // Curve paths are relative to the object with the animation: "Hinge" is the child above, and the
  // empty path is the box itself. Renaming the hinge would break the opening clip.
  auto* animation = box->AddComponent<engine::Animation>();
  auto open = std::make_shared<engine::AnimationClip>("Open");
  // The door turns from 0 to 110 degrees in half a second, starting and ending softly.
  open->SetCurve("Hinge", "localEulerAngles.y", engine::AnimationCurve::EaseInOut(0, 0, 0.5f, 110));
  open->SetLength(0.5f);
  auto idle = std::make_shared<engine::AnimationClip>("Idle");
  idle->SetCurve("", "localEulerAngles.y", engine::AnimationCurve::EaseInOut(0, -18, 1.6f, 18));
  idle->SetLength(1.6f);
  // Runs forward and back without a jump: from -18 to 18 degrees in 1.6 seconds, then back, 3.2
  // seconds for the full swing.
  idle->SetWrapMode(engine::WrapMode::PingPong);
  animation->AddClip(open, "Open");
  animation->AddClip(idle, "Idle");
  // Neither clip starts by itself; the code that shows the safe chooses.
  animation->SetPlayAutomatically(false);
  // The viewing angle is on the root and the rocking on the box below it, so the idle clip, which
  // overwrites the box's y angle, does not disturb the tilt.
  root->transform()->SetLocalEulerAngles({12, -24, 0});
  return root;
}

// A prize stand-in of the safe-contents page: a coloured block for one kind of prize.
GameObject* BuildPrize(const char* name, glm::vec4 color) {
  GameObject* o = GameObject::Create(name);
  o->SetLayer(layers::UI3D);
  // The colour is baked into the mesh and the cache key is built from the name, so two prizes with
  // different colours need different names.
  o->AddComponent<engine::MeshRenderer>(trackkit::Cached(std::string("prize_") + name, [color, name] {
    return engine::MeshBuilder().AddBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, color).Build(std::string("prize_") + name);
  }), trackkit::Lit());
  o->transform()->SetLocalEulerAngles({20, 35, 0});
  return o;
}

// A little star that jumps from a tab as it opens.
GameObject* AddSpark(GameObject* owner) {
  // Returns null when there is no owner or it has no widget, so a tab button that was not built
  // simply gets no spark.
  Widget* parent = owner ? owner->GetComponent<Widget>() : nullptr;
  if (!parent) return nullptr;
  Sprite* star = AddSprite(parent, "Spark", "star", kGold, {1, 1}, {-4, 0}, {34, 34}, 6);
  // Floating at the top-right corner: its tween moves it from there.
  Float(star, {parent->width() * 0.5f - 4, parent->height() * 0.5f});
  auto* jump = star->gameObject()->AddComponent<engine::TweenPosition>();
  // Read after Float has set the position; the jump goes 8 right and 22 up from there. On a parent
  // 200 wide and 80 high it starts at (96, 40) from the centre.
  jump->from = star->transform()->localPosition();
  jump->to = jump->from + glm::vec3(8, 22, 0);
  jump->duration = 0.35f;
  jump->ease = engine::Ease::BackOut;
  // Off until the tab opens; otherwise the star would jump as soon as the screen is built.
  jump->SetEnabled(false);
  return star->gameObject();
}

}  // namespace

// Fills the two garage tabs. The panel and the tab buttons must already be in the controller: the
// panel is used unchecked, and the sparks hang on the buttons.
void BuildGarageTabs(const ScreensBuild& b, Widget* carPage, Widget* skinPage) {
  // Comes first, so that the method names are registered before the pages bind their buttons to
  // them.
  RegisterGarageHandlers();
  CarouselParts cars, skins;
  BuildCarouselPage<VehicleSelectorOnCircularScroll>(b, carPage, "Car", &cars);
  auto* skinProvider = BuildCarouselPage<SkinSelectorOnCircularScroll>(b, skinPage, "Skin", &skins);
  // Finds the glow that BuildCarouselPage made, by its name. The skin provider alone has a field
  // for it.
  if (auto* light = skinPage->transform()->Find("SpotLight")) skinProvider->characterSpotLight = light->gameObject();
  b.gui->carCarousel = cars.centre;
  // Every preview model is freed when the garage closes; the next visit makes them anew.
  b.gui->panelPlayer->AddComponent<DestroyShopModelsOnDisable>();
  // The rows are roots in the 3D layer, not children of the tab pages, so they need their own
  // switching off.
  for (GameObject* centre : {cars.centre, skins.centre}) centre->SetActive(false);
  GUIController* gui = b.gui;
  gui->carSpark = AddSpark(gui->buyCarBtt.get());
  gui->skinSpark = AddSpark(gui->buySkinBtt.get());
}

// Fills the shop's three pages and stores their parts in the controller. The frame of the shop,
// with its tab buttons, has to exist before this runs.
void BuildShopTabs(const ScreensBuild& b, Widget* consumPage, Widget* boxPage, Widget* boxInfoPage) {
  GUIController* gui = b.gui;
  gui->consumSpark = AddSpark(gui->buyConsumBtt.get());
  gui->boxSpark = AddSpark(gui->buyBoxBtt.get());

  // Consumables: three cards, each with its icon, owned count and buy button.
  struct Item {
    const char* name;
    const char* term;
    const char* icon;
    glm::vec4 color;
    const char* method;
    // Pointers to the controller's fields, not values: the loop below fills them while it builds
    // each card. That keeps a single piece of layout code for three differently named sets of
    // fields.
    GUIController::LabelRef* price;
    GUIController::Obj *coin, *bill, *spark;
    GUIController::LabelRef* owned;
  };
  // Entries follow the member order of Item. The pointers of one type can be swapped without a
  // compile error, so check price against owned and coin against bill when editing.
  const Item items[] = {
      {"Impulse", "SHOP/IMPULSE", "nitro", kBlue, "OnClickMMBuyImpulse", &gui->impulsePrice, &gui->impulseCoinPrice,
       &gui->impulseBillPrice, &gui->impulseSpark, &gui->impulseAmount},
      {"Shield", "SHOP/SHIELD", "shield", kGreen, "OnClickMMBuyShield", &gui->shieldPrice, &gui->shieldCoinPrice,
       &gui->shieldBillPrice, &gui->shieldSpark, &gui->shieldAmount},
      {"FullMultiply", "SHOP/FULLMULTIPLY", "multiplier", kOrange, "OnClickMMBuyFullMultiply", &gui->fullMultiplyPrice,
       &gui->fullMultiplyCoinPrice, &gui->fullMultiplyBillPrice, &gui->fullmultSpark, &gui->fullMultiplyAmount},
  };
  // Card centres go to -290, 0 and 290; at 260 wide they leave gaps of 30.
  float x = -290;
  for (const Item& item : items) {
    Sprite* card = AddCard(consumPage, item.name, {0.14f, 0.2f, 0.4f, 0.95f}, kCenter, {x, -14}, {260, 330}, 2);
    AddSprite(card, "Glow", "glow", {item.color.r, item.color.g, item.color.b, 0.45f}, kTop, {0, -86}, {220, 170}, 3);
    AddSprite(card, "Icon", item.icon, kWhite, kTop, {0, -86}, {112, 112}, 4);
    AddTermLabel(card, "Name", item.term, 32, kTop, {0, -170}, {260, 44}, kWhite, 4);
    *item.owned = AddLabel(card, "Owned", "", 24, kTop, {0, -208}, {260, 34}, kGold, 4);
    ButtonDef buy;
    buy.name = "BuyButton";
    buy.face = kYellow;
    buy.rel = {0.5f, 0};
    buy.offset = {0, 58};
    buy.size = {220, 80};
    buy.target = b.handlers;
    // Each card differs in its handler; price, icons and spark are attached after the button
    // exists, as they are its children.
    buy.method = item.method;
    buy.depth = 4;
    engine::Button* button = AddButton(card, buy);
    GameObject *coin = nullptr, *bill = nullptr;
    *item.price = AddPrice(button->GetComponent<Widget>(), &coin, &bill, 38);
    *item.coin = coin;
    *item.bill = bill;
    *item.spark = AddSpark(button->gameObject());
    x += 290;
  }

  // The safe: its 3D model over a round back, the title, the buy button and the contents button.
  Widget* title = AddBox(boxPage, "BoxTitle", kCenter, {-190, -178}, {460, 50});
  gui->boxTitle = title->gameObject();
  gui->boxTitleText = AddTermLabel(title, "Text", "SHOP/BOX_TITLE", 28, kCenter, {0, 0}, {460, 44}, kGold, 4)->gameObject();
  // Scale-tweened widgets float (anchors would divide their size by the scale): under the safe.
  Float(title, {-190, -178});
  // Title and text both pop by scale, so each of them has to float, the text at the centre of its
  // parent.
  Float(gui->boxTitleText->GetComponent<Widget>(), {0, 0});
  for (GameObject* o : {gui->boxTitle.get(), gui->boxTitleText.get()}) AddPop(o, 0.35f);
  Sprite* back = AddSprite(boxPage, "BoxBack", "glow", {0.75f, 0.5f, 1, 0.8f}, kCenter, {-190, -40}, {300, 260}, 2);
  gui->boxBack = back->gameObject();
  GameObject* safe = BuildSafe(nullptr);
  // Passing false keeps the safe's local tilt rather than its world pose, so it takes its place
  // and scale from the round back.
  safe->transform()->SetParent(back->transform(), false);
  // The builder sets the layer on the root; this covers the whole model, so the 3D UI camera draws
  // all of it.
  safe->SetLayerRecursively(layers::UI3D);
  gui->box3D = safe;
  // The controller gets the inner box, which carries the Open and Idle clips, besides the root.
  // The name must match the child made in BuildSafe.
  gui->boxShop = safe->transform()->Find("Box")->gameObject();
  ButtonDef buy;
  buy.name = "BuyBoxButton";
  buy.face = kYellow;
  buy.rel = {0.5f, 0.5f};
  buy.offset = {200, 40};
  buy.size = {300, 96};
  buy.target = b.handlers;
  buy.method = "OnClickMMBuyBox";
  buy.depth = 4;
  engine::Button* buyBox = AddButton(boxPage, buy);
  GameObject *coin = nullptr, *bill = nullptr;
  gui->boxPrice = AddPrice(buyBox->GetComponent<Widget>(), &coin, &bill, 44);
  gui->boxCoinPrice = coin;
  gui->boxBillPrice = bill;
  AddPulse(buyBox->gameObject(), 0.04f, 0.7f);
  // The contents button comes from the page's frame and is found by name; without it the shift is
  // skipped. Moving both side anchors by 200 keeps its width and brings it towards the buy
  // button's column.
  if (engine::Transform* info = boxPage->transform()->Find("InfoButton")) {
    auto* w = info->gameObject()->GetComponent<Widget>();
    w->leftAnchor.absolute += 200;
    w->rightAnchor.absolute += 200;
  }

  // The safe's contents: four backs, the prizes over them.
  boxInfoPage->gameObject()->AddComponent<ChaseCameraOnHide>();
  const char* kinds[] = {"SHOP/CONSUMABLES", "TEXTOS/TEXTO_116", "TEXTOS/TEXTO_117", "TEXTOS/TEXTO_118"};
  // Card centres are at -390, -130, 130 and 390, so cards 230 wide stand 30 apart. They are pushed
  // in the order of `kinds`, and the list index follows the caption.
  for (int i = 0; i < 4; ++i) {
    Sprite* card = AddCard(boxInfoPage, "BoxInfoReward" + std::to_string(i + 1) + "Back", {0.14f, 0.2f, 0.4f, 0.95f},
                           kCenter, {-390.0f + 260.0f * static_cast<float>(i), 20}, {230, 230}, 2);
    AddTermLabel(card, "Caption", kinds[i], 24, {0.5f, 0}, {0, 28}, {220, 34}, kWhite, 4);
    gui->boxInfoRewardBacks.push_back(card->gameObject());
  }
  struct Prize {
    // Where the finished model is stored in the controller, so one loop serves all eight prizes.
    GUIController::Obj* field;
    const char* name;
    glm::vec4 color;
  };
  // The digit after "Reward" is the card the prize belongs to: four models for the first card, one
  // each for the second and third, two for the fourth.
  const Prize prizes[] = {
      {&gui->boxInfoReward13D, "Nitro", kBlue},        {&gui->boxInfoReward13D_2, "Shield", kGreen},
      {&gui->boxInfoReward13D_3, "Multiplier", kOrange}, {&gui->boxInfoReward13D_4, "Coins", kGold},
      {&gui->boxInfoReward23D, "Car", kRed},           {&gui->boxInfoReward33D, "Skin", kPurple},
      {&gui->boxInfoReward43D, "CoinPack", kGold},     {&gui->boxInfoReward43D_2, "BillPack", kGreen},
  };
  for (const Prize& p : prizes) {
    GameObject* model = BuildPrize(p.name, p.color);
    // Keeps the tilt that BuildPrize gave the block. As children of the page, the prizes appear
    // and vanish with it.
    model->transform()->SetParent(boxInfoPage->transform(), false);
    *p.field = model;
  }
}

}  // namespace game
