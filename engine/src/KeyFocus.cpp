#include "engine/KeyFocus.h"

#include "Stage.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/AffineTransform.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TouchDispatcher.h"

namespace engine {

namespace {

KeyFocus* instance = nullptr;

// Rides on a marked button as an invisible child, so the mark lives and dies with the button.
class BackMark : public Node {
public:
    static BackMark* create(KeyFocus::BackRole role) {
        auto* mark = createObject<BackMark>();
        if (mark) {
            mark->role = role;
            mark->setVisible(false);
        }
        return mark;
    }
    KeyFocus::BackRole role = KeyFocus::BACK_BOARD;
};

// The same, for tap targets and swipe areas.
class TargetMark : public Node {
public:
    enum Kind { TAP, SWIPE, SLIDER, SCROLL };
    static TargetMark* create(Kind kind) {
        auto* mark = createObject<TargetMark>();
        if (mark) {
            mark->kind = kind;
            mark->setVisible(false);
        }
        return mark;
    }
    Kind kind = TAP;
};

// Rides on a column of tap targets.
class ColumnMark : public Node {
public:
    static ColumnMark* create() {
        auto* mark = createObject<ColumnMark>();
        if (mark) mark->setVisible(false);
        return mark;
    }
};

// Carries a node's label provider.
class LabelMark : public Node {
public:
    static LabelMark* create(KeyFocus::LabelProvider provider) {
        auto* mark = createObject<LabelMark>();
        if (mark) {
            mark->provider = std::move(provider);
            mark->setVisible(false);
        }
        return mark;
    }
    KeyFocus::LabelProvider provider;
};

template <class Mark>
Mark* findMark(const Node* node) {
    if (!node) return nullptr;
    for (Node* child : node->getChildren())
        if (auto* mark = dynamic_cast<Mark*>(child)) return mark;
    return nullptr;
}

BackMark* markOf(const MenuItem* item) {
    return findMark<BackMark>(item);
}

bool hasTargetMark(const Node* node, TargetMark::Kind kind) {
    const TargetMark* mark = findMark<TargetMark>(node);
    return mark && mark->kind == kind;
}

void addTargetMark(Node* node, TargetMark::Kind kind) {
    if (!node || hasTargetMark(node, kind)) return;
    if (TargetMark* mark = TargetMark::create(kind)) node->addChild(mark);
}

// The gold frame around the focused button, drawn over everything else.
class FocusFrame : public Node {
public:
    static FocusFrame* create() { return createObject<FocusFrame>(); }
    void draw(Renderer& renderer, const AffineTransform&, float) override {
        if (instance) instance->followModal();
        Node* item = instance ? instance->getFocused() : nullptr;
        if (!item) return;
        const Rect box = KeyFocus::worldBox(item);
        if (instance->isThickFrame()) {
            // Black outside yellow: one of the two stands out against any picture behind it.
            ring(renderer, box, 11, 4, Color4B(0, 0, 0, 255));
            ring(renderer, box, 7, 6, Color4B(255, 238, 0, 255));
        } else {
            ring(renderer, box, 4, 3, Color4B(255, 214, 0, 255));
        }
    }

private:
    static void ring(Renderer& renderer, const Rect& box, float pad, float line, const Color4B& colour) {
        const float x0 = box.getMinX() - pad, y0 = box.getMinY() - pad;
        const float w = box.size.width + 2 * pad, h = box.size.height + 2 * pad;
        renderer.fillRect(AffineTransform::translation(x0, y0), Size(w, line), colour);
        renderer.fillRect(AffineTransform::translation(x0, y0 + h - line), Size(w, line), colour);
        renderer.fillRect(AffineTransform::translation(x0, y0), Size(line, h), colour);
        renderer.fillRect(AffineTransform::translation(x0 + w - line, y0), Size(line, h), colour);
    }
};

// Over every board and pop-up of any scene.
constexpr int FRAME_Z = INT_MAX;

Vec2 centreOf(const Rect& box) {
    return Vec2(box.getMidX(), box.getMidY());
}

// Menu items and tap targets whose whole line of ancestors is shown, in drawing order.
void collectTargets(Node* node, std::vector<Node*>& targets) {
    if (!node->isVisible()) return;
    if (dynamic_cast<MenuItem*>(node) || hasTargetMark(node, TargetMark::TAP) ||
        hasTargetMark(node, TargetMark::SLIDER) || hasTargetMark(node, TargetMark::SCROLL))
        targets.push_back(node);
    for (Node* child : node->getChildren()) collectTargets(child, targets);
}

bool isWithin(const Node* node, const Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}

bool reachable(Node* target) {
    if (!target || !target->isRunning()) return false;
    const Rect box = KeyFocus::worldBox(target);
    if (box.size.width <= 0 || box.size.height <= 0) return false;
    const Vec2 centre = centreOf(box);
    if (auto* item = dynamic_cast<MenuItem*>(target))
        return item->isEnabled() && TouchDispatcher::getInstance()->itemAt(centre) == item;
    // A scrolling text takes the focus only while it has more lines than it shows.
    if (hasTargetMark(target, TargetMark::SCROLL)) {
        auto* view = dynamic_cast<ScrollView*>(target);
        if (!view || (view->minContainerOffset().x > -0.5f && view->minContainerOffset().y > -0.5f))
            return false;
        Node* modal = TouchDispatcher::getInstance()->getShownModal();
        return (!modal || isWithin(target, modal)) && shownOnStage(target) && insideClipping(target, centre);
    }
    // A tap there reaches the screen's listeners only when no button takes it first, and nothing
    // beneath an open board or pop-up hears it.
    Node* modal = TouchDispatcher::getInstance()->getShownModal();
    if (modal && !isWithin(target, modal)) return false;
    return shownOnStage(target) && insideClipping(target, centre) &&
           TouchDispatcher::getInstance()->itemAt(centre) == nullptr;
}

Scene* runningScene() {
    return Director::hasInstance() ? Director::getInstance()->getRunningScene() : nullptr;
}

}  // namespace

KeyFocus* KeyFocus::getInstance() {
    if (!instance) instance = new KeyFocus();
    return instance;
}

void KeyFocus::destroyInstance() {
    delete instance;
    instance = nullptr;
}

KeyFocus::KeyFocus() : frame_(FocusFrame::create()) {}

KeyFocus::~KeyFocus() {
    if (frame_ && frame_->getParent()) frame_->removeFromParent();
}

void KeyFocus::markBackButton(MenuItem* item, BackRole role) {
    if (!item) return;
    if (BackMark* mark = markOf(item)) {
        mark->role = role;
        return;
    }
    if (BackMark* mark = BackMark::create(role)) item->addChild(mark);
}

int KeyFocus::backRole(const MenuItem* item) {
    const BackMark* mark = markOf(item);
    return mark ? int(mark->role) : -1;
}

void KeyFocus::markTapTarget(Node* node) {
    addTargetMark(node, TargetMark::TAP);
}

void KeyFocus::markSwipeArea(Node* area) {
    addTargetMark(area, TargetMark::SWIPE);
}

void KeyFocus::markScrollArea(ScrollView* area) {
    addTargetMark(area, TargetMark::SCROLL);
}

bool KeyFocus::isScrollArea(const Node* node) {
    return hasTargetMark(node, TargetMark::SCROLL);
}

void KeyFocus::markSlider(Node* knob) {
    addTargetMark(knob, TargetMark::SLIDER);
}

void KeyFocus::markColumn(Node* column) {
    if (column && !findMark<ColumnMark>(column))
        if (ColumnMark* mark = ColumnMark::create()) column->addChild(mark);
}

void KeyFocus::setLabel(Node* node, LabelProvider provider) {
    if (!node) return;
    if (LabelMark* mark = findMark<LabelMark>(node)) {
        mark->provider = std::move(provider);
        return;
    }
    if (LabelMark* mark = LabelMark::create(std::move(provider))) node->addChild(mark);
}

void KeyFocus::setLabel(Node* node, const std::string& text) {
    setLabel(node, [text] { return text; });
}

namespace {

struct ShownText {
    Vec2 at;
    std::string text;
};

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void collectTexts(Node* node, bool skipButtons, std::vector<ShownText>& texts) {
    if (!node->isVisible()) return;
    if (skipButtons && dynamic_cast<MenuItem*>(node)) return;
    if (auto* label = dynamic_cast<Label*>(node); label && !blank(label->getString()))
        texts.push_back({centreOf(KeyFocus::worldBox(label)), label->getString()});
    for (Node* child : node->getChildren()) collectTexts(child, skipButtons, texts);
}

// Top to bottom, and left to right along a line.
std::vector<std::string> inReadingOrder(std::vector<ShownText> texts) {
    std::stable_sort(texts.begin(), texts.end(), [](const ShownText& a, const ShownText& b) {
        if (std::abs(a.at.y - b.at.y) > 8) return a.at.y > b.at.y;
        return a.at.x < b.at.x;
    });
    std::vector<std::string> lines;
    for (const ShownText& text : texts)
        if (lines.empty() || lines.back() != text.text) lines.push_back(text.text);
    return lines;
}

}  // namespace

std::string KeyFocus::labelOf(Node* node) {
    if (!node) return {};
    if (const LabelMark* mark = findMark<LabelMark>(node); mark && mark->provider) return mark->provider();
    std::vector<ShownText> texts;
    for (Node* child : node->getChildren()) collectTexts(child, false, texts);
    std::string joined;
    for (const std::string& line : inReadingOrder(std::move(texts)))
        joined += (joined.empty() ? "" : " ") + line;
    return joined;
}

bool KeyFocus::hasLabel(const Node* node) {
    const LabelMark* mark = findMark<LabelMark>(node);
    return mark && mark->provider;
}

std::vector<std::string> KeyFocus::textsOf(Node* node) {
    std::vector<ShownText> texts;
    if (node) collectTexts(node, true, texts);
    return inReadingOrder(std::move(texts));
}

Rect KeyFocus::worldBox(const Node* node) {
    // All four corners, so a turned node's box holds the whole of it.
    return node->getNodeToWorldTransform().apply(Rect(Vec2::ZERO, node->getContentSize()));
}

void KeyFocus::tapAt(const Vec2& location) {
    TouchDispatcher* touches = TouchDispatcher::getInstance();
    touches->dispatchTouch(TouchPhase::BEGAN, KEY_TOUCH_ID, location);
    touches->dispatchTouch(TouchPhase::ENDED, KEY_TOUCH_ID, location);
}

bool KeyFocus::press(Node* target) {
    if (!reachable(target)) return false;
    // Held: the press may close the board that owns the button.
    RefPtr<Node> keep = target;
    tapAt(centreOf(worldBox(target)));
    return true;
}

std::vector<Node*> KeyFocus::focusableItems() const {
    std::vector<Node*> items;
    Scene* scene = runningScene();
    if (!scene) return items;
    collectTargets(scene, items);
    std::erase_if(items, [](Node* item) { return !reachable(item); });
    // Top to bottom; buttons whose centres are within a row's height of the row's first one read
    // as one row, left to right, even when a few points apart.
    constexpr float ROW = 20;
    auto centre = [](Node* item) { return centreOf(worldBox(item)); };
    std::stable_sort(items.begin(), items.end(), [&](Node* a, Node* b) { return centre(a).y > centre(b).y; });
    for (auto row = items.begin(); row != items.end();) {
        const float top = centre(*row).y;
        auto end = std::find_if(row, items.end(), [&](Node* item) { return top - centre(item).y > ROW; });
        std::stable_sort(row, end, [&](Node* a, Node* b) { return centre(a).x < centre(b).x; });
        row = end;
    }
    // A marked column is read whole, top to bottom, where its first item comes.
    auto columnOf = [](Node* item) -> Node* {
        for (Node* node = item->getParent(); node; node = node->getParent())
            if (findMark<ColumnMark>(node)) return node;
        return nullptr;
    };
    std::vector<Node*> ordered;
    ordered.reserve(items.size());
    std::vector<Node*> columnsDone;
    for (Node* item : items) {
        Node* column = columnOf(item);
        if (!column) {
            ordered.push_back(item);
            continue;
        }
        if (std::find(columnsDone.begin(), columnsDone.end(), column) != columnsDone.end()) continue;
        columnsDone.push_back(column);
        for (Node* other : items)
            if (columnOf(other) == column) ordered.push_back(other);
    }
    return ordered;
}

void KeyFocus::followModal() {
    Node* modal = TouchDispatcher::getInstance()->getShownModal();
    if (!modals_.empty() && modals_.back().modal.get() == modal) return;
    const bool known =
        modal == nullptr || std::any_of(modals_.begin(), modals_.end(),
                                        [&](const OpenModal& open) { return open.modal.get() == modal; });
    if (known) {
        // One or more closed: back to what had the focus before the outermost of them opened.
        RefPtr<Node> opener;
        while (!modals_.empty() && modals_.back().modal.get() != modal) {
            opener = modals_.back().opener;
            modals_.pop_back();
        }
        if (opener && reachable(opener.get())) setFocused(opener.get());
        return;
    }
    RefPtr<Node> opener = focused_;
    modals_.push_back({modal, opener});
    if (!opener) return;
    // The keyboard is in use: start on the OK button, or on the only one.
    std::vector<Node*> inside;
    for (Node* item : focusableItems())
        if (isWithin(item, modal)) inside.push_back(item);
    Node* start = inside.size() == 1 ? inside.front() : nullptr;
    for (Node* item : inside)
        if (!start && backRole(dynamic_cast<MenuItem*>(item)) == BACK_ACKNOWLEDGE) start = item;
    if (start) {
        setFocused(start);
    } else {
        clearFocus();
    }
}

Node* KeyFocus::getFocused() const {
    return reachable(focused_.get()) ? focused_.get() : nullptr;
}

void KeyFocus::setFocused(Node* item) {
    const bool moved = item && item != focused_.get();
    focused_ = item;
    if (!item) return;
    attachFrame();
    // A button partly scrolled out of a list the player scrolls comes wholly into view (paged
    // views turn their own pages).
    for (Node* n = item->getParent(); n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n); view && view->isTouchEnabled())
            view->scrollToShow(item);
    // Last: the listener may look at anything, the focus included.
    if (moved && focusListener_) focusListener_(item);
}

bool KeyFocus::scrollFocused(int direction) {
    followModal();
    auto* view = dynamic_cast<ScrollView*>(getFocused());
    if (!view || !isScrollArea(view)) return false;
    const Rect box = view->getViewRect();
    return view->scrollByWheel(centreOf(box), Vec2(0, float(direction)));
}

void KeyFocus::clearFocus() {
    focused_ = nullptr;
}

Node* KeyFocus::getFrameNode() const {
    return frame_.get();
}

void KeyFocus::attachFrame() {
    Scene* scene = runningScene();
    if (!scene || !frame_ || frame_->getParent() == scene) return;
    if (frame_->getParent()) frame_->removeFromParent();
    scene->addChild(frame_.get(), FRAME_Z);
}

bool KeyFocus::focusStep(int step) {
    followModal();
    const std::vector<Node*> items = focusableItems();
    if (items.empty()) return false;
    const auto at = std::find(items.begin(), items.end(), getFocused());
    size_t next;
    if (at == items.end()) {
        next = step > 0 ? 0 : items.size() - 1;
    } else {
        const long n = long(items.size());
        next = size_t(((long(at - items.begin()) + step) % n + n) % n);
    }
    setFocused(items[next]);
    return true;
}

bool KeyFocus::focusNext() {
    return focusStep(1);
}
bool KeyFocus::focusPrevious() {
    return focusStep(-1);
}

bool KeyFocus::focusToward(int dx, int dy) {
    followModal();
    Node* current = getFocused();
    if (!current) return focusNext();
    const Vec2 from = centreOf(worldBox(current));
    Node* best = nullptr;
    float bestScore = 0;
    for (Node* item : focusableItems()) {
        if (item == current) continue;
        const Vec2 d = centreOf(worldBox(item)) - from;
        // Distance along the arrow, and how far off its line; straying sideways costs double.
        const float along = d.x * float(dx) + d.y * float(dy);
        const float across = std::abs(d.x * float(dy)) + std::abs(d.y * float(dx));
        // Only what lies within 45 degrees of the arrow.
        if (along <= 1 || across > along) continue;
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = item;
            bestScore = score;
        }
    }
    if (!best) return false;
    setFocused(best);
    return true;
}

bool KeyFocus::nudgeFocused(int direction) {
    Node* knob = getFocused();
    if (!knob || direction == 0 || !hasTargetMark(knob, TargetMark::SLIDER)) return false;
    // The knob's bar is its parent; a drag of a tenth of it, as a finger would make.
    const Node* bar = knob->getParent();
    const float step = std::max(1.0f, (bar ? worldBox(bar).size.width : worldBox(knob).size.width) * 0.1f);
    const Vec2 start = centreOf(worldBox(knob));
    const Vec2 end = start + Vec2(float(direction) * step, 0);
    TouchDispatcher* touches = TouchDispatcher::getInstance();
    touches->dispatchTouch(TouchPhase::BEGAN, KEY_TOUCH_ID, start);
    touches->dispatchTouch(TouchPhase::MOVED, KEY_TOUCH_ID, end);
    touches->dispatchTouch(TouchPhase::ENDED, KEY_TOUCH_ID, end);
    return true;
}

bool KeyFocus::pressFocused() {
    followModal();
    // A scrolling text has nothing to press.
    if (isScrollArea(getFocused())) return false;
    return press(getFocused());
}

bool KeyFocus::pressBack() {
    MenuItem* best = nullptr;
    int bestRole = -1;
    Scene* scene = runningScene();
    if (!scene) return false;
    std::vector<Node*> targets;
    collectTargets(scene, targets);
    // Drawing order: a later item of the same role is in front.
    for (Node* target : targets) {
        auto* item = dynamic_cast<MenuItem*>(target);
        const int role = backRole(item);
        if (role >= bestRole && role >= 0 && reachable(item)) {
            best = item;
            bestRole = role;
        }
    }
    return press(best);
}

namespace {
void collectSwipeAreas(Node* node, std::vector<Node*>& areas) {
    if (!node->isVisible()) return;
    if (hasTargetMark(node, TargetMark::SWIPE)) areas.push_back(node);
    for (Node* child : node->getChildren()) collectSwipeAreas(child, areas);
}
}  // namespace

bool KeyFocus::swipePage(int direction) {
    Scene* scene = runningScene();
    if (!scene || direction == 0) return false;
    std::vector<Node*> areas;
    collectSwipeAreas(scene, areas);
    if (areas.empty()) return false;
    const Rect box = worldBox(areas.back());
    // A flick within one frame: far and fast enough for any swipe rule, and ending off the card it
    // started on, so it is never taken for a tap.
    const Vec2 start(box.getMidX(), box.getMidY());
    const Vec2 end = start - Vec2(float(direction) * box.size.width * 0.5f, 0);
    TouchDispatcher* touches = TouchDispatcher::getInstance();
    touches->dispatchTouch(TouchPhase::BEGAN, KEY_TOUCH_ID, start);
    touches->dispatchTouch(TouchPhase::MOVED, KEY_TOUCH_ID, end);
    touches->dispatchTouch(TouchPhase::ENDED, KEY_TOUCH_ID, end);
    return true;
}

}  // namespace engine
