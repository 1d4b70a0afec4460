/*
 * Sends one stored command from both OnStart and Finish, while Tick does no timing and reports
 * finished at its first call.
 */
#include "game/gameplay/gcBot_Message.h"

#include <utility>

gcBot_Message::gcBot_Message(float delay, std::string text, Sender send)
    : QCBot(delay), command(std::move(text)), sender(send) {}

void gcBot_Message::Send() const { sender(command); }

void gcBot_Message::OnStart() { Send(); }

int32_t gcBot_Message::Tick(float) { return kFinished; }

void gcBot_Message::Finish() {
    Send();
    FireFinish();
}
