// Multicast events: handlers run synchronously, in the order they were added.
//
// A member-function handler is identified by its object and member function, so the code
// that added it can remove it again by naming the same pair. Handlers may be added, removed
// or cleared while the event is being raised: a removed handler that has not run yet is
// skipped, an added one waits for the next raise. A handler whose object (a scene object or
// component) has been destroyed is never called.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace Vorn::Platform {

template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    // A plain callback; the returned id removes it again.
    int Add(Function function) {
        auto handler = std::make_shared<Handler>();
        handler->id = ++lastId_;
        handler->function = std::move(function);
        handlers_.push_back(std::move(handler));
        return lastId_;
    }

    template <class T>
    void Add(T* object, void (T::*member)(Args...)) {
        auto handler = std::make_shared<Handler>();
        handler->object = object;
        handler->member = MemberKey(member);
        if constexpr (std::is_base_of_v<Object, T>) {
            handler->life = static_cast<const Object*>(object)->weak_from_this();
            handler->tracksLife = true;
        }
        handler->function = [object, member](Args... args) { (object->*member)(args...); };
        handlers_.push_back(std::move(handler));
    }

    // Removes the most recently added matching handler, if any.
    template <class T>
    void Remove(T* object, void (T::*member)(Args...)) {
        RemoveWhere(
            [&](const Handler& h) { return h.object == object && h.member == MemberKey(member); });
    }
    void Remove(int id) {
        RemoveWhere([id](const Handler& h) { return h.id == id; });
    }

    template <class T>
    bool Contains(T* object, void (T::*member)(Args...)) const {
        for (const auto& h : handlers_) {
            if (!h->removed && h->object == object && h->member == MemberKey(member))
                return true;
        }
        return false;
    }

    void Clear() {
        for (auto& h : handlers_)
            h->removed = true;
        handlers_.clear();
    }

    // Handlers that would run now.
    int count() const {
        int n = 0;
        for (const auto& h : handlers_)
            n += h->Live() ? 1 : 0;
        return n;
    }
    bool empty() const { return count() == 0; }

    void Invoke(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& h : snapshot) {
            if (h->Live())
                h->function(args...);
        }
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Handler {
        int id = 0;
        const void* object = nullptr;
        Key member{};
        std::weak_ptr<const Object> life;
        bool tracksLife = false;
        bool removed = false;
        Function function;

        bool Live() const {
            if (removed)
                return false;
            if (!tracksLife)
                return true;
            auto alive = life.lock();
            return alive && !alive->destroyed();
        }
    };

    template <class M>
    static Key MemberKey(M member) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &member, sizeof(M));
        return key;
    }

    template <class Pred>
    void RemoveWhere(Pred pred) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (!(*it)->removed && pred(**it)) {
                (*it)->removed = true;
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }

    std::vector<std::shared_ptr<Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace Vorn::Platform
