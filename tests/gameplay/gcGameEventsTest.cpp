/*
 * Sends one trophy, one string and one property change through a dispatcher and checks that a
 * listener subscribed under the game's event ids hears all three. The listener turns each delivery
 * into a line of text, so one comparison covers the ids, the arguments and the order of arrival.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QCEventDispatcher.h"
#include "game/gameplay/gcGameEvents.h"

namespace {
using Journal = std::vector<std::string>;

// Writes what each of the game's typed events brought.
class Typed : public gListener {
public:
    // Prints the pointer's number and does not dereference it, so a made-up address will do.
    void OnTrophy(G_TROPHY* trophy) { got.push_back("trophy " + std::to_string(reinterpret_cast<intptr_t>(trophy))); }
    void OnBought(std::string item) { got.push_back("bought " + item); }
    void OnStatistic(std::string name, QCProperty*) { got.push_back("statistic " + name); }
    Journal got;
};
}  // namespace

TEST(GameEvents, TheTrophyAndTheEnginesTypedDeliveriesReachTheGamesIds) {
    QCEventDispatcher dispatcher;
    Typed listener;
    dispatcher.AddListener(&listener);
    listener.Listen(GEEvent::kTrophyAchieved, Closure<G_TROPHY*>::Of<&Typed::OnTrophy>(&listener));
    listener.Listen(GEEvent::kBought, Closure<std::string>::Of<&Typed::OnBought>(&listener));
    listener.Listen(GEEvent::kStatisticChanged, Closure<std::string, QCProperty*>::Of<&Typed::OnStatistic>(&listener));
    gcDispatchTrophy(dispatcher, reinterpret_cast<G_TROPHY*>(intptr_t{16}));  // only the pointer travels
    dispatcher.DispatchString("hint");
    // A null property is enough, as the handler leaves that argument unread.
    dispatcher.DispatchPropertyChanged("coins", nullptr);
    EXPECT_EQ(listener.got, (Journal{"trophy 16", "bought hint", "statistic coins"}));
}
