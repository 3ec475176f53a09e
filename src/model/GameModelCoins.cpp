// The coins a payment throws and the hit effects of taps.
#include "engine/Log.h"
#include "engine/Value.h"
#include "model/CoinKind.h"
#include "model/Finger.h"
#include "model/GameListener.h"
#include "model/GameModel.h"
#include "model/ListenerFiring.h"
#include "sound/SoundModel.h"

#if __has_include("world/WorldObj.h")
#include "model/Coin.h"
#include "model/FingerEffect.h"
#endif

#if __has_include("world/WorldObj.h")

#else

// Until game objects exist a payment still announces its amount, without a coin to show.
void GameModel::throwCoin(BigNumber* paid, int id) { fireCoinsAppear(nullptr, paid, id); }

void GameModel::stepCoins(float) {}

void GameModel::removeCoin(Coin*) {}

void GameModel::effectAppear(const engine::Vec2&) {}

void GameModel::addToWorld(const engine::Vec2&, const engine::Size&, float, float, float, WorldObj*) {}

void GameModel::fireCoinsAppear(Coin*, BigNumber* amount, int id) {
    soundModel_->playEffect(SOUND_COIN_APPEAR, false, 0);
    engine::Dictionary* argument = engine::Dictionary::create();
    argument->setObject(amount, "amount");
    argument->setObject(engine::Integer::create(id), "id");
    fireListeners<GameListener>(listeners_, [](GameListener* l) { return l->getCoinAppear(); }, argument);
}

void GameModel::fireCoinsOut(Coin*) {}

void GameModel::fireEffectAppear(FingerEffect*) {}

#endif
