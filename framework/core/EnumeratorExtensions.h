#pragma once
// Turns a bare enumerator (a "next" function that yields values until it yields nothing)
// into a sequence for range-for. Every walk advances the same enumerator, so the sequence can
// be walked once: a second walk continues where the first stopped.
#include <functional>
#include <memory>
#include <optional>

template <typename T>
class EnumeratorSequence {
 public:
  using Next = std::function<std::optional<T>()>;
  explicit EnumeratorSequence(Next next) : next_(std::make_shared<Next>(std::move(next))) {}

  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(std::shared_ptr<Next> n) : next_(std::move(n)) { Advance(); }
    const T& operator*() const { return *current_; }
    iterator& operator++() {
      Advance();
      return *this;
    }
    bool operator==(const iterator& o) const { return !current_ && !o.current_; }
    bool operator!=(const iterator& o) const { return !(*this == o); }

   private:
    void Advance() { current_ = next_ ? (*next_)() : std::nullopt; }
    std::shared_ptr<Next> next_;
    std::optional<T> current_;
  };

  iterator begin() const { return iterator(next_); }
  iterator end() const { return iterator(); }

 private:
  std::shared_ptr<Next> next_;
};

class EnumeratorExtensions {
 public:
  template <typename T>
  static EnumeratorSequence<T> ToEnumerable(std::function<std::optional<T>()> enumerator) {
    return EnumeratorSequence<T>(std::move(enumerator));
  }
};
