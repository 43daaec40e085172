// TSet: a small set of enumeration values, stored as bits.
//
// Used for font styles and the shift state of pointer events. The
// enumeration's values must lie in 0..31.
//
// No call declared here raises EInOutError.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace vyl {

template <typename E>
class TSet {
public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> Items) {
    for (E Item : Items) FBits |= Bit(Item);
  }

  constexpr bool Contains(E Item) const { return (FBits & Bit(Item)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr TSet& Include(E Item) {
    FBits |= Bit(Item);
    return *this;
  }
  constexpr TSet& Exclude(E Item) {
    FBits &= ~Bit(Item);
    return *this;
  }

  constexpr TSet operator+(TSet Other) const { return FromBits(FBits | Other.FBits); }
  constexpr TSet operator-(TSet Other) const { return FromBits(FBits & ~Other.FBits); }
  constexpr TSet operator*(TSet Other) const { return FromBits(FBits & Other.FBits); }
  constexpr bool operator==(const TSet&) const = default;

  constexpr uint32_t Bits() const { return FBits; }
  static constexpr TSet FromBits(uint32_t Bits) {
    TSet S;
    S.FBits = Bits;
    return S;
  }

private:
  static constexpr uint32_t Bit(E Item) { return uint32_t{1} << (static_cast<uint32_t>(Item) & 31u); }
  uint32_t FBits = 0;
};

}  // namespace vyl
