#pragma once
#include <functional>
#include <type_traits>

template <typename Signature>
struct Callback;

// A typed callback record: an object and a function called as function(object, args...). It is
// trivially copyable and allocates nothing, so windows, bots and listeners keep it by value.
template <typename R, typename... Args>
struct Callback<R(Args...)> {
    using Function = R (*)(void* object, Args... args);

    void* object = nullptr;
    Function function = nullptr;

    // A callback that calls object->*Method (or Method(object)) with the arguments. A method
    // that answers nothing gives the value-initialised answer, as a callback without function.
    template <auto Method, typename T>
    static Callback Of(T* object) {
        return Callback{object, [](void* self, Args... args) -> R {
            T* target = static_cast<T*>(self);
            using Answer = std::invoke_result_t<decltype(Method), T*, Args...>;
            if constexpr (std::is_void_v<R> || std::is_void_v<Answer>) {
                std::invoke(Method, target, args...);
                return R();
            } else {
                return std::invoke(Method, target, args...);
            }
        }};
    }

    explicit operator bool() const { return function != nullptr; }
    bool operator==(const Callback&) const = default;

    // Nothing (a value-initialised answer) when no function is set.
    R operator()(Args... args) const {
        if (function == nullptr) return R();
        return function(object, args...);
    }
};
