#pragma once

// A callback record of the listener system: an object and a function called as function(object,
// payload...). One type per payload signature; listeners keep them type-erased by event id.
template <typename... Args>
struct Closure {
    using Function = void (*)(void* object, Args... args);

    void* object = nullptr;
    Function function = nullptr;

    // A closure that calls object->*Method with the payload.
    template <auto Method, typename T>
    static Closure Of(T* object) {
        return Closure{object, [](void* self, Args... args) { (static_cast<T*>(self)->*Method)(args...); }};
    }

    // Payloads are taken by value, so each callback works on its own copy of a text.
    void Call(Args... args) const {
        if (function != nullptr) function(object, args...);
    }
};
