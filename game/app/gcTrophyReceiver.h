#pragma once

class G_TROPHY;

// What the trophy-won window of the screens implements: the game finds the loaded window
// "Trophy_Get" and hands it each trophy just earned; the window shows the last one handed first.
class gcTrophyReceiver {
public:
    virtual ~gcTrophyReceiver() = default;
    virtual void PushTrophy(G_TROPHY* trophy) = 0;
};
