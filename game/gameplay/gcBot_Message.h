#pragma once
#include <cstdint>
#include <string>

#include "engine/graphics/QCBot.h"

// Sends a command text when it starts (after its delay) and again when it is told to finish.
// The game's command router is installed by the builder; without one nothing is sent.
class gcBot_Message : public QCBot {
public:
    using Sender = Callback<void(const std::string& command)>;

    gcBot_Message(float startDelay, std::string command, Sender sender);

    void OnStart() override;
    int32_t Tick(float dt) override;
    void Finish() override;

    std::string command;
    Sender sender;

private:
    void Send() const;
};
