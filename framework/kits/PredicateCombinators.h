/*
 * Builds one nested predicate type out of small ones. Start wraps a leaf in a Chain, each And, Or
 * or Not returns a new Chain whose predicate wraps the one so far, and Build hands out a copy of
 * the result. Steps bind strictly in the order written, without the usual precedence:
 * Start(a).Or(b).And(c) means (a || b) && c. A step does not change the chain it is called on, so
 * one chain can be the start of several filters.
 */
#pragma once
// Two-argument predicates (a subject and a context) composed into AND, OR and NOT trees
// through a fluent chain. The predicate types are template parameters, so a composed
// predicate is one concrete type and evaluates without virtual calls.
//   auto filter = PredChain<Enemy, Ctx>::Start(InRange{}).And(IsAlive{}).Or(IsBoss{}).Build();
#include <type_traits>
#include <utility>

namespace PELDA_RS::Scripts::DesignPatterns::Combinator {

// An empty base without virtual functions. Evaluate is looked up on the concrete type at compile
// time, so a leaf need not derive from this.
template <typename TSubject, typename TContext>
struct IPred {
  // Concrete predicates provide: bool Evaluate(const TSubject&, const TContext&) const.
};

// b is not evaluated when a is false, so the cheaper test belongs on the left.
template <typename TSubject, typename TContext, typename A, typename B>
struct And : IPred<TSubject, TContext> {
  A a;
  B b;
  And(A x, B y) : a(std::move(x)), b(std::move(y)) {}
  bool Evaluate(const TSubject& s, const TContext& c) const { return a.Evaluate(s, c) && b.Evaluate(s, c); }
};

template <typename TSubject, typename TContext, typename A, typename B>
struct Or : IPred<TSubject, TContext> {
  A a;
  B b;
  Or(A x, B y) : a(std::move(x)), b(std::move(y)) {}
  bool Evaluate(const TSubject& s, const TContext& c) const { return a.Evaluate(s, c) || b.Evaluate(s, c); }
};

template <typename TSubject, typename TContext, typename A>
struct Not : IPred<TSubject, TContext> {
  A a;
  explicit Not(A x) : a(std::move(x)) {}
  bool Evaluate(const TSubject& s, const TContext& c) const { return !a.Evaluate(s, c); }
};

template <typename TSubject, typename TContext>
struct TruePred : IPred<TSubject, TContext> {
  // Defined below the struct, since its type is still incomplete here.
  static const TruePred Instance;
  bool Evaluate(const TSubject&, const TContext&) const { return true; }
};
template <typename TSubject, typename TContext>
const TruePred<TSubject, TContext> TruePred<TSubject, TContext>::Instance{};

template <typename TSubject, typename TContext>
struct FalsePred : IPred<TSubject, TContext> {
  static const FalsePred Instance;
  bool Evaluate(const TSubject&, const TContext&) const { return false; }
};
template <typename TSubject, typename TContext>
const FalsePred<TSubject, TContext> FalsePred<TSubject, TContext>::Instance{};

template <typename TSubject, typename TContext, typename TPred>
struct Chain {
  TPred pred;
  explicit Chain(TPred p) : pred(std::move(p)) {}

  template <typename N>
  auto And(N next) const {
    // Combinator:: is needed because And alone names this member function inside Chain.
    return Chain<TSubject, TContext, Combinator::And<TSubject, TContext, TPred, N>>({pred, std::move(next)});
  }
  template <typename N>
  auto Or(N next) const {
    return Chain<TSubject, TContext, Combinator::Or<TSubject, TContext, TPred, N>>({pred, std::move(next)});
  }
  // The Not type is spelled out since its constructor is explicit and a braced list would not
  // convert.
  auto Not() const { return Chain<TSubject, TContext, Combinator::Not<TSubject, TContext, TPred>>(Combinator::Not<TSubject, TContext, TPred>(pred)); }
  // The group body starts from the always-true predicate (write it as a run of And steps).
  template <typename G>
  auto AndGroup(G group) const {
    auto g = group(Chain<TSubject, TContext, TruePred<TSubject, TContext>>(TruePred<TSubject, TContext>::Instance)).Build();
    return And(std::move(g));
  }
  template <typename G>
  auto OrGroup(G group) const {
    // group must return a chain, as Build is called on it. With the steps And(x).And(y) the result
    // is pred || (true && x && y); an Or as the first step gives true || x, so x would have no
    // effect.
    auto g = group(Chain<TSubject, TContext, TruePred<TSubject, TContext>>(TruePred<TSubject, TContext>::Instance)).Build();
    return Or(std::move(g));
  }
  TPred Build() const { return pred; }
};

template <typename TSubject, typename TContext>
struct PredChain {
  template <typename L>
  static auto Start(L leaf) {
    return Chain<TSubject, TContext, L>(std::move(leaf));
  }
  template <typename A>
  static auto All(A a) {
    return Start(std::move(a));
  }
  template <typename A, typename B>
  static auto All(A a, B b) {
    return Start(std::move(a)).And(std::move(b));
  }
  template <typename A, typename B, typename C>
  static auto All(A a, B b, C c) {
    return Start(std::move(a)).And(std::move(b)).And(std::move(c));
  }
  template <typename A, typename B>
  static auto Any(A a, B b) {
    return Start(std::move(a)).Or(std::move(b));
  }
  template <typename A, typename B, typename C>
  static auto Any(A a, B b, C c) {
    return Start(std::move(a)).Or(std::move(b)).Or(std::move(c));
  }
  // With nothing to test, All is true and Any is false, the values that leave an && or an ||
  // unchanged.
  static auto All() { return Start(TruePred<TSubject, TContext>::Instance); }
  static auto Any() { return Start(FalsePred<TSubject, TContext>::Instance); }
  template <typename T, typename... Args>
  static T CreatePred(Args&&... args) {
    // Aggregates take braces (clang 14 has no parenthesised aggregate initialisation).
    if constexpr (std::is_constructible_v<T, Args&&...>)
      return T(std::forward<Args>(args)...);
    else
      return T{std::forward<Args>(args)...};
  }
};

}  // namespace PELDA_RS::Scripts::DesignPatterns::Combinator
