// Link: a handler bound to a member function of an object, called with the
// object that reports the event (a control) and answering the handler's value.
#pragma once

#include <concepts>
#include <functional>

class Link {
public:
    // An empty link: Call does nothing and answers 0.
    Link() = default;

    // A handler taking the reporting object; the caller hands it over as the
    // class the handler names (a control passes itself as its own class).
    template <class T, class Object, class R>
        requires std::integral<R>
    Link(T* instance, R (T::*member)(Object*))
        : m_call([instance, member](void* caller) {
              return static_cast<long>((instance->*member)(static_cast<Object*>(caller)));
          }) {}

    // A handler that does not look at the reporting object.
    template <class T, class R>
        requires std::integral<R>
    Link(T* instance, R (T::*member)())
        : m_call([instance, member](void*) { return static_cast<long>((instance->*member)()); }) {}

    long Call(void* caller) const { return m_call ? m_call(caller) : 0; }

private:
    std::function<long(void*)> m_call;
};
