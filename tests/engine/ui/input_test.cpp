// Pointer handling: which widget is on top, modal panels, clicks (press and release on the same
// widget), drags, scroll views, handlers bound by name, and the queries game code asks.
#include "engine/core/method_registry.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class InputTest : public UITest {};

TEST_F(InputTest, TopmostWidgetWinsAndModalPanelsBlock) {
  // Two overlapping panels; widgets of the higher panel beat deeper widgets of the lower one.
  Panel* back = Make<Panel>("back", nullptr, {0, 0}, {10, 10}, 1);
  Panel* front = Make<Panel>("front", nullptr, {0, 0}, {10, 10}, 2);
  Button* low = MakeButton("low", back->transform(), {0, 0}, {400, 400}, 50);
  Button* high = MakeButton("high", front->transform(), {100, 0}, {200, 200}, 0);
  Button* sameDepthFirst = MakeButton("first", back->transform(), {-300, 0}, {200, 200}, 60);
  Button* sameDepthLater = MakeButton("later", back->transform(), {-300, 0}, {100, 100}, 60);
  Button* off = MakeButton("off", front->transform(), {-100, 0}, {100, 100}, 5);
  off->SetIsEnabled(false);  // lets the pointer through to `low`
  Widget* hidden = Make<Sprite>("hidden", front->transform(), {500, 0}, {100, 100}, 9);
  hidden->raycastTarget = true;
  hidden->gameObject()->SetActive(false);
  Mask* mask = Make<Mask>("mask", front->transform(), {0, 300}, {200, 100});
  Button* clipped = MakeButton("clipped", mask->transform(), {0, 100}, {200, 200}, 9);
  Frames();

  struct Case {
    glm::vec2 local;
    Widget* want;
  };
  Widget* lowW = low->GetComponent<Widget>();
  const Case open[] = {
      {{150, 0}, high->GetComponent<Widget>()},
      {{0, 150}, lowW},
      {{-100, 0}, lowW},
      {{-300, 0}, sameDepthLater->GetComponent<Widget>()},
      {{-380, 0}, sameDepthFirst->GetComponent<Widget>()},
      {{500, 0}, nullptr},
      {{0, 320}, clipped->GetComponent<Widget>()},  // inside the mask
      {{0, 390}, nullptr},                          // the button's rect, outside its mask
  };
  for (const Case& c : open) EXPECT_EQ(UI::WidgetAt(ScreenOf(c.local)), c.want) << c.local.x << "," << c.local.y;

  // A modal dialog under the front panel's depth still blocks everything outside it.
  Panel* dialog = Make<Panel>("dialog", nullptr, {0, 0}, {300, 300}, 3);
  dialog->modal = true;
  Button* ok = MakeButton("ok", dialog->transform(), {0, -100}, {200, 80}, 0);
  Frames();
  const Case modal[] = {
      {{0, -100}, ok->GetComponent<Widget>()},
      {{150, 0}, dialog},
      {{-380, 0}, dialog},
      {{600, 300}, dialog},
  };
  for (const Case& c : modal) EXPECT_EQ(UI::WidgetAt(ScreenOf(c.local)), c.want) << c.local.x << "," << c.local.y;
}

TEST_F(InputTest, ClickNeedsPressAndReleaseOnTheSameWidget) {
  Button* a = MakeButton("a", nullptr, {-200, 0}, {200, 200});
  Button* b = MakeButton("b", nullptr, {200, 0}, {200, 200});
  std::vector<std::string> clicks;
  a->onClick.Add([&](Button* sender) { clicks.push_back(sender->name()); });
  b->onClick.Add([&](Button* sender) { clicks.push_back(sender->name()); });
  auto* rec = a->gameObject()->AddComponent<EventRecorder>();
  Frames();

  ClickAt(ScreenOf({-200, 0}));
  EXPECT_EQ(clicks, std::vector<std::string>{"a"});
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));

  // Press on a, release on b: neither clicks (a drag was started, but a plain button keeps no drag).
  clicks.clear();
  Press(ScreenOf({-200, 0}));
  EXPECT_TRUE(a->isPressed());
  MoveTo(ScreenOf({0, 0}));
  MoveTo(ScreenOf({200, 0}));
  Release(ScreenOf({200, 0}));
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(a->isPressed());

  // A press and release within one frame is still a click; a disabled button takes none.
  Input::FeedMouseButton(0, true, ScreenOf({200, 0}));
  Input::FeedMouseButton(0, false, ScreenOf({200, 0}));
  Frames();
  b->SetIsEnabled(false);
  ClickAt(ScreenOf({200, 0}));
  EXPECT_EQ(clicks, std::vector<std::string>{"b"});
}

class Shop : public Component {
 public:
  int bought = 0;
  std::string item;
  void Buy() { ++bought; }
  void BuyItem(const std::string& name) { item = name; }
};

TEST_F(InputTest, HandlersBoundByNameRunThroughTheRegistry) {
  MethodRegistry::Register<Shop>("Buy", &Shop::Buy);
  MethodRegistry::Register<Shop>("BuyItem", &Shop::BuyItem);
  GameObject* logic = GameObject::Create("logic");
  Shop* shop = logic->AddComponent<Shop>();
  Button* buy = MakeButton("buy", nullptr, {0, 0}, {200, 100});
  buy->BindOnClick(logic, "Buy");
  MethodArg arg;
  arg.stringValue = "nitro";
  buy->BindOnClick(logic, "BuyItem", arg);
  Frames();
  ClickAt(ScreenOf(buy->GetComponent<Widget>()));
  EXPECT_EQ(shop->bought, 1);
  EXPECT_EQ(shop->item, "nitro");
  MethodRegistry::Clear();
}

TEST_F(InputTest, DragsReportStartDeltasAndEndAndCancelTheClick) {
  Button* handle = MakeButton("handle", nullptr, {0, 0}, {600, 600});
  auto* rec = handle->gameObject()->AddComponent<EventRecorder>();
  Frames();
  glm::vec2 start = ScreenOf({0, 0});
  Press(start);
  EXPECT_TRUE(UI::TouchStartedOnWidget(0));
  MoveTo(start + glm::vec2(5, 0));  // under the drag threshold
  EXPECT_EQ(rec->events, std::vector<std::string>{"down"});
  for (int i = 1; i <= 4; ++i) MoveTo(start + glm::vec2(25.0f * i, 0));
  Release(start + glm::vec2(100, 0));
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "dragstart", "up", "dragend", "click"}));
  // Deltas are virtual px and add up to the whole travel.
  EXPECT_NEAR(rec->dragged.x, 100.0f / root->pixelsPerUnit(), 1e-3f);
  EXPECT_NEAR(rec->dragged.y, 0.0f, 1e-4f);
}

TEST_F(InputTest, ScrollViewDragsItsContentAndSwallowsTheCardClick) {
  Mask* view = Make<Mask>("view", nullptr, {0, 0}, {800, 300});
  auto* scroll = view->gameObject()->AddComponent<ScrollView>();
  GameObject* content = GameObject::Create("content", view->transform());
  content->transform()->SetLocalPosition({-300, 0, 0});
  auto* grid = content->AddComponent<Grid>();
  grid->cellWidth = 300;
  int clicks = 0;
  for (int i = 0; i < 6; ++i) {
    Button* card = MakeButton("card" + std::to_string(i), content->transform(), {0, 0}, {280, 280});
    card->onClick.Add([&](Button*) { ++clicks; });
  }
  Frames(2);
  ASSERT_NEAR(content->transform()->GetChild(2)->localPosition().x, 600.0f, 1e-3f);

  float ppu = root->pixelsPerUnit();
  glm::vec2 start = ScreenOf({0, 0});
  Press(start);
  for (int i = 1; i <= 5; ++i) MoveTo(start - glm::vec2(40.0f * i * ppu, 0));
  float dragged = content->transform()->localPosition().x;
  EXPECT_NEAR(dragged, -300.0f - 200.0f, 1e-2f);
  Release(start - glm::vec2(200.0f * ppu, 0));
  EXPECT_EQ(clicks, 0);
  // Momentum carries it on after the release, and it comes to rest.
  Frames(5);
  EXPECT_LT(content->transform()->localPosition().x, dragged - 1.0f);
  Frames(240);
  EXPECT_NEAR(glm::length(scroll->velocity()), 0.0f, 1e-3f);

  // A tap without a drag still clicks the card.
  ClickAt(ScreenOf(content->transform()->GetChild(3)->gameObject()->GetComponent<Widget>()));
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, CenterOnChildSpringsToTheNearestCardAndReportsIt) {
  Mask* view = Make<Mask>("view", nullptr, {0, 0}, {800, 300});
  auto* scroll = view->gameObject()->AddComponent<ScrollView>();
  scroll->centerOnChild = true;
  std::vector<std::string> centred;
  scroll->onCenter = [&](GameObject* go) { centred.push_back(go->name()); };
  GameObject* content = GameObject::Create("content", view->transform());
  auto* grid = content->AddComponent<Grid>();
  grid->cellWidth = 300;
  for (int i = 0; i < 5; ++i) Make<Sprite>("card" + std::to_string(i), content->transform(), {0, 0}, {280, 280});
  Frames();
  scroll->CenterOn(content->transform()->GetChild(2));
  Frames(120);
  EXPECT_NEAR(content->transform()->localPosition().x, -600.0f, 0.5f);
  EXPECT_EQ(scroll->centeredObject()->name(), "card2");

  // Drag left by a card and a bit, slowly: the next card is centred.
  float ppu = root->pixelsPerUnit();
  glm::vec2 start = ScreenOf({0, 0});
  Press(start);
  for (int i = 1; i <= 20; ++i) MoveTo(start - glm::vec2(17.0f * i * ppu, 0));
  for (int i = 0; i < 10; ++i) MoveTo(start - glm::vec2(340.0f * ppu, 0));
  Release(start - glm::vec2(340.0f * ppu, 0));
  Frames(120);
  EXPECT_EQ(scroll->centeredObject()->name(), "card3");
  EXPECT_NEAR(content->transform()->localPosition().x, -900.0f, 0.5f);
  EXPECT_EQ(centred, (std::vector<std::string>{"card2", "card3"}));
}

TEST_F(InputTest, GameCodeCanTellTouchesTakenByWidgets) {
  MakeButton("pause", nullptr, {500, 300}, {100, 100});
  Frames();
  Input::FeedMouseButton(0, true, ScreenOf({0, 0}));
  Input::Update();
  EXPECT_FALSE(UI::ConsumedTouchThisFrame());
  EXPECT_FALSE(UI::PointerOverWidget());
  Input::FeedMouseButton(0, false, ScreenOf({0, 0}));
  Frames(2);
  Input::FeedMouseButton(0, true, ScreenOf({500, 300}));
  Input::Update();
  // Asked during the frame, before the UI delivered anything.
  EXPECT_TRUE(UI::ConsumedTouchThisFrame());
  EXPECT_TRUE(UI::TouchStartedOnWidget(0));
  EXPECT_TRUE(UI::PointerOverWidget());
}

}  // namespace
}  // namespace engine::test
