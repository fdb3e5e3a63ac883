// Multicast event. Handlers are added by object and member function (removed the same way;
// duplicates allowed, removal takes the last match) or by callable with a token.
// Raise calls a snapshot, so handlers may add or remove handlers or destroy objects.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using EventToken = int;

template <typename... Args>
class Event {
 public:
  template <typename T>
  void Add(T* object, void (T::*method)(Args...)) {
    Entry entry;
    entry.object = object;
    StoreKey(entry, method);
    entry.call = [object, method](Args... args) { (object->*method)(args...); };
    entries_.push_back(std::make_shared<Entry>(std::move(entry)));
  }

  template <typename T>
  void Remove(T* object, void (T::*method)(Args...)) {
    Entry probe;
    StoreKey(probe, method);
    for (size_t i = entries_.size(); i-- > 0;) {
      const Entry& e = *entries_[i];
      if (e.object == object && e.keySize == probe.keySize &&
          std::memcmp(e.key, probe.key, probe.keySize) == 0) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  EventToken Add(std::function<void(Args...)> handler) {
    Entry entry;
    entry.token = nextToken_++;
    entry.call = std::move(handler);
    EventToken token = entry.token;
    entries_.push_back(std::make_shared<Entry>(std::move(entry)));
    return token;
  }

  void Remove(EventToken token) {
    std::erase_if(entries_, [token](const auto& e) { return e->token == token; });
  }

  // Removes every handler bound to `object` (used when an object goes away).
  void RemoveAll(const void* object) {
    std::erase_if(entries_, [object](const auto& e) { return e->object == object; });
  }

  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }
  size_t Count() const { return entries_.size(); }

  void Raise(Args... args) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (const auto& entry : snapshot) entry->call(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  struct Entry {
    const void* object = nullptr;
    alignas(void*) unsigned char key[32] = {};
    size_t keySize = 0;
    EventToken token = 0;
    std::function<void(Args...)> call;
  };

  template <typename M>
  static void StoreKey(Entry& entry, M method) {
    static_assert(sizeof(M) <= sizeof(entry.key), "member pointer too large");
    std::memcpy(entry.key, &method, sizeof(M));
    entry.keySize = sizeof(M);
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  EventToken nextToken_ = 1;
};

}  // namespace engine
