#pragma once

#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "model/Payback.h"

class UpgradeLayer;

// The best-buy hint on the upgrade board, shown only while its setting is on: a "BEST" badge on
// the target whose next purchase pays for itself soonest (and on that purchase's card or level
// button when the target is shown), and a "pays for itself in 4 min 12 s" line in the pop-up of
// any purchase that pays back. The order is worked out again twice a second while the board is
// open, never while it is closed.
class BestBuyHint : public engine::Node {
public:
    static constexpr int TAG = 7302;
    // The badges' and the pop-up line's tags on the nodes they mark.
    static constexpr int BADGE_TAG = 7303;
    static constexpr int LINE_TAG = 7304;
    static constexpr float REFRESH_SECONDS = 0.5f;

    static BestBuyHint* attachTo(UpgradeLayer* layer);
    static BestBuyHint* of(const UpgradeLayer* layer);
    // Per frame, after the board's own refresh.
    static void refresh(UpgradeLayer* layer, float dt);

    // The order the badges show (empty while the hint is off or the board closed).
    const std::vector<PaybackOption>& getOrder() const { return order_; }
    // The pop-up's payback line (null before the layer has a pop-up).
    engine::Label* getLine() const { return line_; }

    bool init() override;

protected:
    BestBuyHint() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    void refreshSelf(UpgradeLayer* layer, float dt);
    void showBadges(UpgradeLayer* layer, bool on);
    void showLine(UpgradeLayer* layer, bool on);

    std::vector<PaybackOption> order_;
    float age_ = REFRESH_SECONDS;
    engine::Label* line_ = nullptr;
};
