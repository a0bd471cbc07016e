/*
 * Turns skeleton JSON into SkeletonData and prepares its attachments for drawing.
 * SkeletonData::parse() runs a reader over the bones, slots, skins and animations in that order,
 * because later sections refer to bones and slots by name and are stored with their indices.
 * Lengths are multiplied by the load scale on the way in, and the first error discards the whole
 * result. bindAtlas() is a separate step after parsing: it looks up the atlas regions and computes
 * the corners and texture coordinates that drawing uses. During playback, Timeline::sample() finds
 * the two keys around a time and Curve::apply() shapes the blend between them.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

namespace ff {

using Json = nlohmann::ordered_json;

// Maps the linear progress `t` between two keys, 0 to 1, to the share of the value change reached
// by then. Stepped gives 0, so the earlier key's value holds until the next key takes over.
float Curve::apply(float t) const {
  switch (kind) {
    case Kind::Linear:
      return t;
    case Kind::Stepped:
      return 0;
    case Kind::Bezier:
      break;
  }
  // Find the curve parameter whose x is t (x grows monotonically because the
  // control points' x lie in [0, 1]), then return its y.
  auto cubic = [](float p1, float p2, float u) {
    // The curve runs from (0, 0) to (1, 1): the start point's term is zero and drops out, and the
    // end point's leaves u * u * u.
    float v = 1 - u;
    return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
  };
  // Bisection: 32 halvings narrow the range to about the limit of float precision at a fixed cost.
  // With c1 = c3 = 0 and c2 = c4 = 1, t = 0.125 settles at u = 0.5, where y is 0.375 + 0.375 +
  // 0.125 = 0.875.
  float lo = 0, hi = 1;
  for (int i = 0; i < 32; ++i) {
    float mid = (lo + hi) / 2;
    (cubic(c1, c3, mid) < t ? lo : hi) = mid;
  }
  return cubic(c2, c4, (lo + hi) / 2);
}

// Value at `time`, interpolated between the last key at or before it and the one after; from the
// last key on, that key's value holds. Needs at least one key, keys in time order, and a time not
// before the first key, since the code steps back one key from the one found. With linear keys 10
// at time 1 and 20 at time 3, time 1.5 gives f = 0.25 and the value 12.5.
template <size_t N>
std::array<float, N> Timeline<N>::sample(float time) const {
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe<N>& k) { return t < k.time; });
  if (next == keys.end()) return keys.back().value;
  const Keyframe<N>& from = *(next - 1);
  float span = next->time - from.time;
  // The curve stored with a key shapes the stretch from that key to the next, so the earlier key's
  // curve applies. Where several keys share a time, the last of them is the start.
  float f = from.curve.apply(span > 0 ? (time - from.time) / span : 1);
  std::array<float, N> out;
  for (size_t i = 0; i < N; ++i) out[i] = from.value[i] + (next->value[i] - from.value[i]) * f;
  return out;
}
// sample() is defined in this source file, so other files can link just the sizes instantiated
// here: 1 for rotation, 2 for translation, scale and shear, 4 for colour. A timeline of another
// size needs its own line.
template struct Timeline<1>;
template struct Timeline<2>;
template struct Timeline<4>;

BlendFunc blendFuncFor(SlotBlend b) {
  // Colours are premultiplied, so every mode keeps a source factor of one
  // where straight alpha would use the source alpha.
  switch (b) {
    case SlotBlend::Normal:
      return kBlendPremultiplied;
    case SlotBlend::Additive:
      return {blend::kOne, blend::kOne};
    // Gives s * d + d * (1 - a). Where the picture is opaque that is the plain product, and where
    // it is fully transparent, s and a are both 0 and the background stays as it was.
    case SlotBlend::Multiply:
      return {blend::kDstColor, blend::kOneMinusSrcAlpha};
    // Gives s + d * (1 - s), which can brighten but not exceed 1: 0.5 over 0.5 becomes 0.75.
    case SlotBlend::Screen:
      return {blend::kOne, blend::kOneMinusSrcColor};
  }
  // Reached just for a value outside the enum.
  return kBlendPremultiplied;
}

// Attachment names are looked up per slot, so both slot and name must match; the first match wins.
// The pointer leads into `entries` and is invalidated when that vector reallocates.
const RegionAttachment* SkinData::find(int slot, std::string_view name) const {
  for (const SkinEntry& e : entries) {
    if (e.slot == slot && e.name == name) return &e.attachment;
  }
  return nullptr;
}

// Reads the JSON tree into SkeletonData. Every access checks the type first,
// so a malformed file ends in a reason, never in an exception.
class SkeletonJsonReader {
 public:
  SkeletonJsonReader(SkeletonData& d, float scale) : d_(d), scale_(scale) {}

  bool read(const Json& root) {
    if (!root.is_object()) return fail("the top level is not an object");
    if (const Json* sk = member(root, "skeleton")) {
      if (!sk->is_object()) return fail("\"skeleton\" is not an object");
      float w = 0, h = 0;
      if (!text(*sk, "spine", d_.version_) || !number(*sk, "width", w) ||
          !number(*sk, "height", h)) {
        return false;
      }
      d_.size_ = {w * scale_, h * scale_};
    }
    // The order is required: slots look up bones, skins look up slots, and animations look up
    // both. The chain stops at the first failure and leaves the data half filled, which parse()
    // then throws away.
    return readBones(root) && readSlots(root) && readSkins(root) && readAnimations(root);
  }

  const std::string& error() const { return error_; }

 private:
  // Keeps the first reason, the one closest to the cause. It returns false so that a check can
  // fail and return in one statement.
  bool fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }

  static const Json* member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }

  // Optional number: absent keeps `out`; any other type fails.
  bool number(const Json& obj, const char* key, float& out) {
    const Json* v = member(obj, key);
    if (!v) return true;
    if (!v->is_number()) return fail(std::string("\"") + key + "\" is not a number");
    float f = v->get<float>();
    // A JSON number may be too large for a float, such as 1e300. Rejecting it here keeps
    // infinities out of the transforms, and `out` keeps its old value on failure.
    if (!std::isfinite(f)) return fail(std::string("\"") + key + "\" is out of range");
    out = f;
    return true;
  }

  // Optional string; null reads as empty (no attachment).
  bool text(const Json& obj, const char* key, std::string& out) {
    const Json* v = member(obj, key);
    if (!v) return true;
    if (v->is_null()) {
      out.clear();
      return true;
    }
    if (!v->is_string()) return fail(std::string("\"") + key + "\" is not a string");
    out = v->get<std::string>();
    return true;
  }

  // "rrggbbaa" (or "rrggbb") hexadecimal.
  bool color(const Json& obj, const char* key, Color4F& out) {
    std::string hex;
    if (!text(obj, key, hex)) return false;
    // An absent key leaves `hex` empty, which would fail the length test below, so absence is
    // settled first and `out` keeps its default. A null or an empty string that is present does
    // fail.
    if (!member(obj, key)) return true;
    if (hex.size() != 8 && hex.size() != 6) return fail("bad colour \"" + hex + "\"");
    // Six digits leave the alpha at 1: "ff8000" gives 1, 128 / 255, 0 and 1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
      unsigned v = 0;
      auto [end, ec] = std::from_chars(hex.data() + i * 2, hex.data() + i * 2 + 2, v, 16);
      // from_chars stops at the first character that is not a hex digit and still reports success,
      // so "1g" would read as 1 without the check on `end`.
      if (ec != std::errc() || end != hex.data() + i * 2 + 2) {
        return fail("bad colour \"" + hex + "\"");
      }
      c[i] = static_cast<float>(v) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }

  // An array member, or an empty one when absent.
  const Json* array(const Json& obj, const char* key) {
    const Json* v = member(obj, key);
    if (v && !v->is_array()) {
      fail(std::string("\"") + key + "\" is not an array");
      return nullptr;
    }
    return v ? v : &emptyArray_;
  }
  // As with array(), null means the wrong type, with the reason already recorded. An absent member
  // gives an empty object, so callers need a single check and then loop over nothing.
  const Json* object(const Json& obj, const char* key) {
    const Json* v = member(obj, key);
    if (v && !v->is_object()) {
      fail(std::string("\"") + key + "\" is not an object");
      return nullptr;
    }
    return v ? v : &emptyObject_;
  }

  bool readBones(const Json& root) {
    const Json* bones = array(root, "bones");
    if (!bones) return false;
    for (const Json& b : *bones) {
      if (!b.is_object()) return fail("a bone is not an object");
      BoneData bone;
      std::string parent;
      if (!text(b, "name", bone.name) || !text(b, "parent", parent) ||
          !number(b, "length", bone.length) || !number(b, "x", bone.x) || !number(b, "y", bone.y) ||
          !number(b, "rotation", bone.rotation) || !number(b, "scaleX", bone.scaleX) ||
          !number(b, "scaleY", bone.scaleY) || !number(b, "shearX", bone.shearX) ||
          !number(b, "shearY", bone.shearY)) {
        return false;
      }
      if (bone.name.empty()) return fail("a bone has no name");
      // A bone without a parent is a root and keeps the default parent index. The lookup sees just
      // the bones stored so far, so a bone that names itself or a later bone fails here, which
      // also rules out cycles.
      if (!parent.empty()) {
        // Parents come before their children, so world transforms can be
        // computed in file order.
        bone.parent = d_.findBone(parent);
        if (bone.parent < 0) return fail("unknown parent bone \"" + parent + "\"");
      }
      // The load scale applies to lengths and positions. Rotation, scale factors and shear do not
      // depend on the unit and stay as read.
      bone.length *= scale_;
      bone.x *= scale_;
      bone.y *= scale_;
      d_.bones_.push_back(std::move(bone));
    }
    return true;
  }

  bool readSlots(const Json& root) {
    const Json* slots = array(root, "slots");
    if (!slots) return false;
    for (const Json& s : *slots) {
      if (!s.is_object()) return fail("a slot is not an object");
      SlotData slot;
      // An absent "blend" keeps "normal", whereas a null one reads as empty and fails the table
      // lookup below.
      std::string bone, blendName = "normal";
      if (!text(s, "name", slot.name) || !text(s, "bone", bone) || !color(s, "color", slot.color) ||
          !text(s, "attachment", slot.attachment) || !text(s, "blend", blendName)) {
        return false;
      }
      if (slot.name.empty()) return fail("a slot has no name");
      // A slot without a "bone" fails too: its name is empty, and readBones() admits no bone with
      // an empty name.
      slot.bone = d_.findBone(bone);
      if (slot.bone < 0) return fail("slot \"" + slot.name + "\" has an unknown bone");
      static constexpr std::pair<const char*, SlotBlend> kBlends[] = {
          {"normal", SlotBlend::Normal},
          {"additive", SlotBlend::Additive},
          {"multiply", SlotBlend::Multiply},
          {"screen", SlotBlend::Screen}};
      auto mode = std::find_if(std::begin(kBlends), std::end(kBlends),
                               [&](const auto& m) { return blendName == m.first; });
      if (mode == std::end(kBlends)) return fail("unknown blend \"" + blendName + "\"");
      slot.blend = mode->second;
      // File order is kept, because a slot's position is both the index stored by skins and
      // timelines and its place in the drawing order.
      d_.slots_.push_back(std::move(slot));
    }
    return true;
  }

  bool readSkins(const Json& root) {
    // Looked up without array() or object(), since either type is accepted here.
    const Json* skins = member(root, "skins");
    if (!skins) return true;
    if (skins->is_array()) {  // 3.8: [{"name": ..., "attachments": {...}}]
      for (const Json& s : *skins) {
        if (!s.is_object()) return fail("a skin is not an object");
        SkinData skin;
        if (!text(s, "name", skin.name)) return false;
        const Json* attachments = object(s, "attachments");
        if (!attachments || !readSkin(*attachments, skin)) return false;
        d_.skins_.push_back(std::move(skin));
      }
      return true;
    }
    if (!skins->is_object()) return fail("\"skins\" is neither an array nor an object");
    for (const auto& [name, slots] : skins->items()) {  // older: {"default": {...}}
      SkinData skin;
      skin.name = name;
      if (!slots.is_object()) return fail("skin \"" + name + "\" is not an object");
      if (!readSkin(slots, skin)) return false;
      d_.skins_.push_back(std::move(skin));
    }
    return true;
  }

  bool readSkin(const Json& slots, SkinData& skin) {
    for (const auto& [slotName, attachments] : slots.items()) {
      // Slot names become indices here, which is why the slots have to be read before the skins.
      int slot = d_.findSlot(slotName);
      if (slot < 0)
        return fail("skin \"" + skin.name + "\" names unknown slot \"" + slotName + "\"");
      if (!attachments.is_object())
        return fail("attachments of \"" + slotName + "\" are not an object");
      for (const auto& [name, a] : attachments.items()) {
        if (!a.is_object()) return fail("attachment \"" + name + "\" is not an object");
        std::string type = "region";
        if (!text(a, "type", type)) return false;
        if (type != "region") continue;  // meshes, boxes and paths are not drawn here
        RegionAttachment r;
        r.name = name;
        std::string nameField;
        if (!text(a, "name", nameField) || !text(a, "path", r.path) || !number(a, "x", r.x) ||
            !number(a, "y", r.y) || !number(a, "rotation", r.rotation) ||
            !number(a, "scaleX", r.scaleX) || !number(a, "scaleY", r.scaleY) ||
            !number(a, "width", r.width) || !number(a, "height", r.height) ||
            !color(a, "color", r.color)) {
          return false;
        }
        // Mirroring is expressed through a negative scaleX or scaleY, which is accepted; the box
        // itself must not be negative.
        if (r.width < 0 || r.height < 0)
          return fail("attachment \"" + name + "\" has a negative size");
        // The picture to look for in the atlas is "path", else the "name" field, else the key. An
        // entry "roof" with the name "roof_red" and no path is stored under "roof" but drawn with
        // the region "roof_red".
        if (r.path.empty()) r.path = nameField.empty() ? name : nameField;
        r.x *= scale_;
        r.y *= scale_;
        r.width *= scale_;
        r.height *= scale_;
        skin.entries.push_back({slot, name, std::move(r)});
      }
    }
    return true;
  }

  // Reads the "time" of one key (0 when absent).
  bool keyTime(const Json& k, float& time) {
    if (!k.is_object()) return fail("a key is not an object");
    if (!number(k, "time", time)) return false;
    if (time < 0) return fail("a key has a negative time");
    return true;
  }

  // Reads the time of one key and its curve towards the next.
  template <size_t N>
  bool keyBase(const Json& k, Keyframe<N>& key) {
    if (!keyTime(k, key.time)) return false;
    const Json* c = member(k, "curve");
    // With no curve given, the key keeps the one it was constructed with.
    if (!c) return true;
    Curve& curve = key.curve;
    if (c->is_string()) {
      const std::string& kind = c->get_ref<const std::string&>();
      if (kind == "stepped") {
        curve.kind = Curve::Kind::Stepped;
      } else if (kind != "linear") {
        return fail("unknown curve \"" + kind + "\"");
      }
      return true;
    }
    curve.kind = Curve::Kind::Bezier;
    if (c->is_number()) {  // 3.8: "curve": c1, "c2": .., "c3": .., "c4": ..
      // The first control value sits in "curve" itself. Those of "c2", "c3" and "c4" that are
      // absent keep their defaults in Curve.
      if (!number(k, "curve", curve.c1) || !number(k, "c2", curve.c2) ||
          !number(k, "c3", curve.c3) || !number(k, "c4", curve.c4)) {
        return false;
      }
    } else if (c->is_array() && c->size() == 4 &&
               std::all_of(c->begin(), c->end(), [](const Json& v) { return v.is_number(); })) {
      float* cs[] = {&curve.c1, &curve.c2, &curve.c3, &curve.c4};
      for (size_t i = 0; i < 4; ++i) *cs[i] = (*c)[i].get<float>();
      // These values were taken from the array directly, without number(), so its range check has
      // to be repeated here.
      if (!std::all_of(std::begin(cs), std::end(cs), [](float* v) { return std::isfinite(*v); })) {
        return fail("a curve is out of range");
      }
    } else {
      return fail("a curve is neither a name, a number nor four numbers");
    }
    // Control points outside [0, 1] in time would make the curve run backwards.
    curve.c1 = std::clamp(curve.c1, 0.0f, 1.0f);
    // The value parts c2 and c4 are left unclamped, so a curve may overshoot its end values and
    // come back.
    curve.c3 = std::clamp(curve.c3, 0.0f, 1.0f);
    return true;
  }

  // Keys with N named values (defaults `def`, multiplied by `mul`).
  template <size_t N>
  bool timeline(const Json& keys, const std::array<const char*, N>& names, float def, float mul,
                Timeline<N>& out, float& duration) {
    // Appends to `out` and raises `duration` to the latest key time; it does not reset the
    // duration, so several timelines can share one.
    if (!keys.is_array()) return fail("a timeline is not an array");
    for (const Json& k : keys) {
      Keyframe<N> key;
      if (!keyBase(k, key)) return false;
      for (size_t i = 0; i < N; ++i) {
        // A name absent from the key keeps the default, which the callers choose as the neutral
        // value: 1 for scale, 0 for the others.
        key.value[i] = def;
        if (!number(k, names[i], key.value[i])) return false;
        key.value[i] *= mul;
      }
      // sample() searches by halving and relies on this order. Equal times are allowed and make
      // the value jump at that moment.
      if (!out.keys.empty() && key.time < out.keys.back().time)
        return fail("keys out of time order");
      out.keys.push_back(key);
      duration = std::max(duration, key.time);
    }
    return true;
  }

  bool readAnimations(const Json& root) {
    const Json* animations = object(root, "animations");
    if (!animations) return false;
    // The ordered JSON type iterates in file order, so an animation's index matches its position
    // in the file. A map sorted by name would renumber them.
    for (const auto& [name, a] : animations->items()) {
      if (!a.is_object()) return fail("animation \"" + name + "\" is not an object");
      AnimationData anim;
      anim.name = name;
      if (!readBoneTimelines(a, anim) || !readSlotTimelines(a, anim)) return false;
      d_.animations_.push_back(std::move(anim));
    }
    return true;
  }

  bool readBoneTimelines(const Json& a, AnimationData& anim) {
    const Json* bones = object(a, "bones");
    if (!bones) return false;
    for (const auto& [boneName, kinds] : bones->items()) {
      BoneTimelines t;
      t.bone = d_.findBone(boneName);
      if (t.bone < 0)
        return fail("animation \"" + anim.name + "\" names unknown bone \"" + boneName + "\"");
      if (!kinds.is_object()) return fail("timelines of \"" + boneName + "\" are not an object");
      // Shared by the timelines of this animation, bones and slots alike, so it ends as the time
      // of the latest key among them.
      float& dur = anim.duration;
      for (const auto& [kind, keys] : kinds.items()) {
        // Stays true for a kind not listed below, so such timelines are skipped without failing
        // the file.
        bool ok = true;
        if (kind == "rotate") {
          ok = timeline<1>(keys, {"angle"}, 0, 1, t.rotate, dur);
        } else if (kind == "translate") {
          ok = timeline<2>(keys, {"x", "y"}, 0, scale_, t.translate, dur);
        } else if (kind == "scale") {
          ok = timeline<2>(keys, {"x", "y"}, 1, 1, t.scale, dur);
        } else if (kind == "shear") {
          ok = timeline<2>(keys, {"x", "y"}, 0, 1, t.shear, dur);
        }
        if (!ok) return false;
      }
      // Turn each step the short way round, as the angles are meant.
      for (size_t i = 1; i < t.rotate.keys.size(); ++i) {
        // Works on the already adjusted previous key, so the angles form a continuous run that may
        // leave the range of -180 to 180. For 170 then -170, delta is -340, which rounds to -1
        // turn, and the key becomes 170 - 340 + 360 = 190. Interpolation then turns 20 degrees
        // forward instead of 340 back. A following -150 becomes 210.
        float prev = t.rotate.keys[i - 1].value[0];
        float delta = t.rotate.keys[i].value[0] - prev;
        t.rotate.keys[i].value[0] = prev + delta - 360 * std::round(delta / 360);
      }
      anim.bones.push_back(std::move(t));
    }
    return true;
  }

  bool readSlotTimelines(const Json& a, AnimationData& anim) {
    const Json* slots = object(a, "slots");
    if (!slots) return false;
    for (const auto& [slotName, kinds] : slots->items()) {
      SlotTimelines t;
      t.slot = d_.findSlot(slotName);
      if (t.slot < 0)
        return fail("animation \"" + anim.name + "\" names unknown slot \"" + slotName + "\"");
      if (!kinds.is_object()) return fail("timelines of \"" + slotName + "\" are not an object");
      if (const Json* keys = member(kinds, "attachment")) {
        if (!keys->is_array()) return fail("an attachment timeline is not an array");
        for (const Json& k : *keys) {
          // Attachment keys carry no curve, because a picture is swapped at once, not blended. A
          // null name reads as empty and stands for no attachment.
          AttachmentKey key;
          if (!keyTime(k, key.time) || !text(k, "name", key.name)) return false;
          if (!t.attachment.empty() && key.time < t.attachment.back().time) {
            return fail("keys out of time order");
          }
          t.attachment.push_back(std::move(key));
          anim.duration = std::max(anim.duration, key.time);
        }
      }
      if (const Json* keys = member(kinds, "color")) {
        if (!keys->is_array()) return fail("a colour timeline is not an array");
        for (const Json& k : *keys) {
          // Colour is a single hex string per key, not separate numbers, so timeline() cannot read
          // it and its order check and duration update are repeated here.
          Keyframe<4> key;
          Color4F c;
          if (!keyBase(k, key) || !color(k, "color", c)) return false;
          key.value = {c.r, c.g, c.b, c.a};
          if (!t.color.keys.empty() && key.time < t.color.keys.back().time) {
            return fail("keys out of time order");
          }
          t.color.keys.push_back(key);
          anim.duration = std::max(anim.duration, key.time);
        }
      }
      anim.slots.push_back(std::move(t));
    }
    return true;
  }

  SkeletonData& d_;
  float scale_;
  std::string error_;
  // Kept as members because array() and object() hand out pointers to them, which must stay valid
  // while the reader works.
  const Json emptyArray_ = Json::array();
  const Json emptyObject_ = Json::object();
};

// Builds the data from text alone. The attachments have no atlas region yet; bindAtlas() must
// follow before they can be drawn. On failure the partly filled object is released with its
// reference, and `error`, when given, receives the reason; on success it is left untouched.
RefPtr<SkeletonData> SkeletonData::parse(std::string_view json, float scale, std::string* error) {
  // With exceptions turned off, a syntax error gives a discarded value, which is tested below
  // before the reader touches the tree.
  Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  RefPtr<SkeletonData> data(new SkeletonData());
  SkeletonJsonReader reader(*data, scale);
  if (root.is_discarded() || !reader.read(root)) {
    if (error) *error = root.is_discarded() ? "not valid JSON" : reader.error();
    return nullptr;
  }
  return data;
}

namespace {

// Places the packed picture inside the attachment's box and maps its corners
// onto the page.
void layOut(RegionAttachment& a, const AtlasRegion& r, const AtlasPage& page) {
  // The box is the picture at full size; the packer may have cut away empty
  // borders, which the offsets put back.
  float fx = r.originalWidth > 0 ? a.width / static_cast<float>(r.originalWidth) : 0;
  // Units per picture pixel. For a box 50 wide and a picture originally 100 wide, the factor is
  // 0.5; an offset of 10 and a packed width of 60 put the left edge at -25 + 5 = -20 and the right
  // at -20 + 30 = 10. An unknown original size gives 0, which collapses the quad in that
  // direction.
  float fy = r.originalHeight > 0 ? a.height / static_cast<float>(r.originalHeight) : 0;
  float left = -a.width / 2 + r.offsetX * fx;
  float bottom = -a.height / 2 + r.offsetY * fy;
  float right = left + static_cast<float>(r.width) * fx;
  float top = bottom + static_cast<float>(r.height) * fy;
  float rad = a.rotation * std::numbers::pi_v<float> / 180.0f;
  // Scales first, then rotates about the attachment's centre, then moves it to its position in the
  // bone's space.
  Affine place{std::cos(rad) * a.scaleX,
               std::sin(rad) * a.scaleX,
               -std::sin(rad) * a.scaleY,
               std::cos(rad) * a.scaleY,
               a.x,
               a.y};
  a.corners = {place.apply({left, bottom}), place.apply({right, bottom}), place.apply({left, top}),
               place.apply({right, top})};

  // Region rectangles are in the atlas's own pixels, so the page size it states comes first; the
  // size of the loaded picture is used when it states none. The results are fractions of the page
  // picture, which drawing maps further when that picture shares a texture.
  float pw = page.width > 0 ? static_cast<float>(page.width) : page.area.size.width;
  float ph = page.height > 0 ? static_cast<float>(page.height) : page.area.size.height;
  // Without a known size the division is impossible, and the texture coordinates stay as they
  // were.
  if (pw <= 0 || ph <= 0) return;
  float u1 = static_cast<float>(r.x) / pw, v1 = static_cast<float>(r.y) / ph;
  float u2 = static_cast<float>(r.x + r.packedWidth()) / pw;
  float v2 = static_cast<float>(r.y + r.packedHeight()) / ph;
  // Packed corners clockwise from the top-left (v grows downwards). A picture
  // packed with k counter-clockwise quarter turns finds its own corner i at
  // packed corner i - k.
  const Vec2 packed[4] = {{u1, v1}, {u2, v1}, {u2, v2}, {u1, v2}};
  // With one quarter turn, the picture's top-left (0) is found at (0 - 1 + 4) % 4 = 3, the packed
  // bottom-left, and its bottom-left (3) at 2, the packed bottom-right. Adding 4 keeps the
  // remainder from going negative.
  auto uv = [&](int corner) { return packed[(corner - r.quarterTurns + 4) % 4]; };
  a.uvs = {uv(3), uv(2), uv(0), uv(1)};  // bottom-left, bottom-right, top-left, top-right
}

}  // namespace

// Connects the region attachments to an atlas; a null atlas disconnects them. The data holds the
// atlas reference because the `region` pointers lead into it. The layout is computed from the
// unchanged box fields, so binding again replaces the old result instead of adding to it. A page
// whose size the atlas does not state needs its `area` set beforehand.
void SkeletonData::bindAtlas(RefPtr<Atlas> atlas) {
  atlas_ = std::move(atlas);
  for (SkinData& skin : skins_) {
    for (SkinEntry& e : skin.entries) {
      RegionAttachment& a = e.attachment;
      // An attachment whose path has no region gets null here, and drawing skips it.
      a.region = atlas_ ? atlas_->findRegion(a.path) : nullptr;
      if (a.region) layOut(a, *a.region, atlas_->pages()[a.region->page]);
    }
  }
}

// Gives the index of the first bone with this name, or -1. While the file is being read it sees
// just the bones stored so far, which readBones() relies on for its parent check.
int SkeletonData::findBone(std::string_view name) const {
  for (size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The index also addresses the matching slot of a pose. With duplicate names the first slot wins.
int SkeletonData::findSlot(std::string_view name) const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::findAnimation(std::string_view name) const {
  for (size_t i = 0; i < animations_.size(); ++i) {
    if (animations_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer leads into `skins_`, so it is valid for as long as this data exists and its skin
// list is unchanged.
const SkinData* SkeletonData::findSkin(std::string_view name) const {
  for (const SkinData& s : skins_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace ff
