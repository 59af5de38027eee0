/*
 * Splits a text with wildcards into an ordered list of static and dynamic blocks, and joins them
 * into the output string on each Update(). Setting a value changes only its block; a number block
 * takes it as an animation target, which Update(float) steps, rebuilding the text when a step
 * reports a change. The output is empty until the first Update(). Number blocks point at the
 * settings copy held by the DynamicText, so they must not outlive it. The block lists come from
 * shared pools and go back in the destructor.
 */
#include "mvvm/applicators/dynamic_text.h"

#include <algorithm>
#include <cmath>

#include "engine/exceptions.h"
#include "mvvm/applicators/collection_pool.h"
#include "mvvm/applicators/number_text.h"
#include "mvvm/applicators/text_form.h"

namespace corvane::MVVM::Runtime::Applicators {
namespace {

struct Occurrence {
  std::size_t position;
  std::size_t length;
  int definition;
};

}  // namespace

// Lerper

DynamicText::Lerper::Lerper(const LerpSettings& settings, int maxDigitsAfterPoint, bool smooth)
    : _lerpSettings(&settings), _smooth(smooth), _maxDigitsAfterPoint(maxDigitsAfterPoint) {}

float DynamicText::Lerper::Duration() const { return _smooth ? _lerpSettings->smoothTime : 0.0f; }

// Starts from the current value, so a new target in mid-animation continues from there. With a
// zero duration Update(0) returns false and changes nothing, hence the direct assignment at the
// end.
void DynamicText::Lerper::SetTargetValue(double value) {
  _start = _current;
  _target = value;
  _elapsedTime = 0;
  Update(0);
  if (!_smooth || _lerpSettings->smoothTime <= 0) _current = value;
}

bool DynamicText::Lerper::Update(float delta) {
  float duration = Duration();
  if (_elapsedTime >= duration) return false;
  _elapsedTime += delta;
  float smoothTime = _lerpSettings->smoothTime;
  double t = (_smooth && smoothTime > 0) ? std::clamp(_elapsedTime / smoothTime, 0.0f, 1.0f) : 0.0;
  double e = std::clamp(static_cast<double>(_lerpSettings->smoothEase.Evaluate(static_cast<float>(t))), 0.0, 1.0);
  double v = _start + (_target - _start) * e;
  // v is measured against the last value accepted, not the last step, so small steps add up until
  // they show. With 0 digits the limit is 1: starting from 0, 0.6 is held back and 1.2 is taken.
  // The end of the animation counts as a change however small the move.
  if (std::fabs(v - _current) > std::pow(0.1, _maxDigitsAfterPoint) || _elapsedTime >= duration) {
    _current = v;
    return true;
  }
  return false;
}

void DynamicText::Lerper::CompleteLerp() {
  _current = _target;
  // With the time used up, later Update(float) calls return false, so the completed value reaches
  // the text only when something else causes a rebuild.
  _elapsedTime = Duration();
}

double DynamicText::Lerper::Lerp(double a, double b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }

// TextBlock

DynamicText::TextBlock DynamicText::TextBlock::Static(std::string value) {
  TextBlock b;
  b._value = std::move(value);
  return b;
}

DynamicText::TextBlock DynamicText::TextBlock::DynamicText() {
  TextBlock b;
  b._isDynamic = true;
  return b;
}

DynamicText::TextBlock DynamicText::TextBlock::DynamicNumber(Lerper lerper, std::shared_ptr<const NumbersFormatter> formatter) {
  TextBlock b;
  b._isDynamic = true;
  b._isNumber = true;
  b._lerper.emplace(lerper);
  b._formatter = std::move(formatter);
  return b;
}

// A value without a text form empties a text block but is an error for a number block, which reads
// its number back from the text.
void DynamicText::TextBlock::SetValue(const Boxed& value, bool immediate) {
  if (!_isDynamic) throw engine::NotSupportedException("A static text block has no value to set.");
  std::optional<std::string> text = TextForm(value);
  if (!_isNumber) {
    _value = text ? std::move(*text) : std::string();
    return;
  }
  if (!text) throw engine::ArgumentException("A number block got no value. (Parameter 's')");
  _lerper->SetTargetValue(ParseDouble(*text));
  if (immediate) _lerper->CompleteLerp();
}

void DynamicText::TextBlock::AppendTo(std::string& out) const {
  if (_isNumber)
    out += _formatter->Format(_lerper->Current(), _lerper->MaxDigitsAfterPoint());
  else
    out += _value;
}

// DynamicText

DynamicText::DynamicText(std::string_view originalText, std::span<const TextBlockDefenition> blocks,
                         const LerpSettings& settings, std::shared_ptr<const NumbersFormatter> formatter)
    : _settings(settings),
      _textBlocks(CollectionPool<std::vector<TextBlock>>::Get()),
      _dynamicBlockToIndex(CollectionPool<std::vector<int>>::Get()) {
  std::vector<Occurrence> found;
  found.reserve(blocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].isNumber && !formatter)
      throw engine::ArgumentException("A number block needs a formatter. (Parameter 'formatter')");
    std::size_t at = originalText.find(blocks[i].wildcart);
    if (at == std::string_view::npos) throw engine::ArgumentException("Wildcart " + blocks[i].wildcart + " not defined");
    found.push_back({at, blocks[i].wildcart.size(), static_cast<int>(i)});
  }
  // Blocks are built from left to right, so the finds are sorted by position. For "{b} of {a}"
  // with definitions {a}, {b} the blocks are {b}, " of ", {a} and the index map becomes 2, 0.
  std::stable_sort(found.begin(), found.end(), [](const Occurrence& a, const Occurrence& b) { return a.position < b.position; });

  _dynamicBlockToIndex.assign(blocks.size(), -1);
  std::size_t end = 0;
  const Occurrence* previous = nullptr;
  for (const Occurrence& o : found) {
    // A start before the end of the previous wildcard means shared characters. The same wildcard
    // defined twice lands here too, as both are found at one position.
    if (previous && o.position < end)
      throw engine::ArgumentException("Wildcarts " + blocks[previous->definition].wildcart + " and " + blocks[o.definition].wildcart +
                                      " overlap in the text");
    if (o.position > end) _textBlocks.push_back(TextBlock::Static(std::string(originalText.substr(end, o.position - end))));
    const TextBlockDefenition& d = blocks[static_cast<std::size_t>(o.definition)];
    if (d.isNumber)
      _textBlocks.push_back(TextBlock::DynamicNumber(Lerper(_settings, d.digitsAfterPoint, d.smooth), formatter));
    else
      _textBlocks.push_back(TextBlock::DynamicText());
    _dynamicBlockToIndex[static_cast<std::size_t>(o.definition)] = static_cast<int>(_textBlocks.size()) - 1;
    end = o.position + o.length;
    previous = &o;
  }
  if (end < originalText.size()) _textBlocks.push_back(TextBlock::Static(std::string(originalText.substr(end))));
}

DynamicText::~DynamicText() {
  CollectionPool<std::vector<TextBlock>>::Release(std::move(_textBlocks));
  CollectionPool<std::vector<int>>::Release(std::move(_dynamicBlockToIndex));
}

void DynamicText::SetBlockValue(int dynamicBlockIndex, const Boxed& value, bool immediate) {
  if (dynamicBlockIndex < 0 || dynamicBlockIndex >= DynamicBlockCount())
    throw engine::KeyNotFoundException("The given key '" + std::to_string(dynamicBlockIndex) + "' was not present in the dictionary.");
  _textBlocks[static_cast<std::size_t>(_dynamicBlockToIndex[static_cast<std::size_t>(dynamicBlockIndex)])].SetValue(value, immediate);
}

// Values are stored before the count is checked: one too many fails inside SetBlockValue, too few
// reaches the check below. In both cases the values already stored stay and the text is not
// rebuilt.
void DynamicText::SetBlocksValues(std::span<const Boxed> values) {
  for (std::size_t k = 0; k < values.size(); ++k) SetBlockValue(static_cast<int>(k), values[k], false);
  if (static_cast<int>(values.size()) != DynamicBlockCount())
    throw engine::ArgumentException("DynamicText initialized with " + std::to_string(DynamicBlockCount()) +
                                    " dynamic blocks, but updated with " + std::to_string(values.size()));
  Update();
}

void DynamicText::SetFormatter(std::shared_ptr<const NumbersFormatter> formatter) {
  for (TextBlock& b : _textBlocks)
    if (b.IsNumber()) b.SetFormatter(formatter);
}

void DynamicText::Update() {
  _stringBuilder.clear();
  for (const TextBlock& b : _textBlocks) b.AppendTo(_stringBuilder);
  Changed.Invoke();
}

void DynamicText::Update(float delta) {
  bool changed = false;
  // The |= still steps the remaining blocks once one has changed; a short-circuiting || would hold
  // their animations back.
  for (TextBlock& b : _textBlocks)
    if (Lerper* l = b.NumberLerper()) changed |= l->Update(delta);
  if (changed) Update();
}

}  // namespace corvane::MVVM::Runtime::Applicators
