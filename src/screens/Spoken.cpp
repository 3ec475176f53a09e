#include "screens/Spoken.h"

#include "engine/KeyFocus.h"
#include "engine/Node.h"
#include "model/Counter.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "speech/Speech.h"
#include "text/LocalNumbers.h"
#include "text/Translations.h"

namespace Spoken {

std::string dollars(const BigNumber* amount) {
    engine::RefPtr<BigNumber> zero;
    if (!amount) {
        zero = BigNumber::create();
        zero->initialize("0");
        amount = zero.get();
    }
    const std::string words = LocalNumbers::words(amount, Translations::getInstance()->getLanguage());
    return fill(trn("{amount} dollar", "{amount} dollars", amount, Notation::WORDS), {{"amount", words}});
}

std::string moneyAndIncome() {
    GameModel* model = GameModel::getInstance();
    const Counter* counter = model->getCounter();
    return fill(tr("Money: {money}. Income: {income} per second."),
                {{"money", dollars(model->getScore())},
                 {"income", dollars(counter ? counter->getTotalSpeed() : nullptr)}});
}

bool affordable(const BigNumber* price) {
    const BigNumber* score = GameModel::getInstance()->getScore();
    return price && score && score->compare(price) >= 0;
}

std::string withPrice(const std::string& name, const BigNumber* price, bool canAfford) {
    return fill(canAfford ? tr("{name}, {price}") : tr("{name}, {price}, can't afford"),
                {{"name", name}, {"price", dollars(price)}});
}

std::string switchState(const std::string& name, bool on) {
    return fill(on ? tr("{name}: on") : tr("{name}: off"), {{"name", name}});
}

std::string choice(const std::string& name, bool chosen) {
    return chosen ? fill(tr("{name}, selected"), {{"name", name}}) : name;
}

std::string shownText(engine::Node* node) {
    std::string text;
    for (const std::string& line : engine::KeyFocus::textsOf(node)) text += (text.empty() ? "" : "\n") + line;
    return text;
}

void sayShown(engine::Node* node) {
    say(shownText(node));
}

void say(const std::string& text, bool interrupt) {
    Speech::getInstance()->say(text, interrupt);
}

}  // namespace Spoken
