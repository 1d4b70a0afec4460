#pragma once

struct gcLevelResult;

// What the finish windows of the screens implement: the gameplay finds the loaded window by name
// and hands it the result of the level just won before it opens the window.
class gcLevelResultReceiver {
public:
    virtual ~gcLevelResultReceiver() = default;
    // The result lives in the gameplay as long as the level stays loaded.
    virtual void SetResult(const gcLevelResult& result) = 0;
};
