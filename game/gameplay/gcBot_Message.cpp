/*
 * Delivers a stored command through a plain function pointer, passing the sender's own data back
 * with it. Tick ends the bot at once, since OnStart has already done the work.
 */
#include "game/gameplay/gcBot_Message.h"

#include <utility>

gcBot_Message::gcBot_Message(float delay, std::string text, Sender send, intptr_t data)
    : QCBot(delay), command(std::move(text)), sender(send), senderData(data) {}

void gcBot_Message::Send() const {
    if (sender != nullptr) sender(senderData, command);
}

void gcBot_Message::OnStart() { Send(); }

int32_t gcBot_Message::Tick(float) { return kFinished; }

void gcBot_Message::Finish() {
    Send();
    FireFinish();
}
