#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class QCPropertyMap;

// One value kept in five views at once, so that a text read from a file can be read back as a
// number and a number set by code can be saved as text. The text is the view that is saved.
class QCProperty {
public:
    using ChangeFunction = void (*)(QCPropertyMap* owner, QCProperty* property);

    QCProperty() = default;

    // Booleans are 1 or 0 in every view; setting one never notifies.
    void SetBool(bool value);
    void SetInt(int32_t value);
    // The text is the signed decimal of the same 32 bits (4294967295 is "-1").
    void SetUInt(uint32_t value);
    // The integer views truncate toward zero (the unsigned one through 64 bits, so -1.5 gives
    // 4294967295); the text has six significant digits.
    void SetFloat(float value);
    // The numeric views come from the leading number of the text (0 without one), the vector
    // from "x y".
    void SetString(std::string_view value);

    int32_t intValue = 0;
    uint32_t uintValue = 0;
    float floatValue = 0;
    std::string text;
    float vectorX = 0;
    float vectorY = 0;
    QCPropertyMap* owner = nullptr;
    ChangeFunction onChange = nullptr;

private:
    void NotifyChange();
};
