/*
 * Turns the entries into the blocks of one DynamicText and keeps the shown text in step with the
 * bound members. Enabling, model binding and a member's change event all end in SendValues, which
 * boxes the values and hands them to the blocks by entry index. Update advances the dynamic text
 * with time, and its Changed event leads to WriteOutput, which copies the output to the text
 * components. Init has to succeed first: without a dynamic text, values and updates are dropped.
 */
#include "mvvm/applicators/text_applicator.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/type_registration.h"
#include "mvvm/applicators/big_numbers_formatter.h"
#include "mvvm/applicators/number_text.h"
#include "mvvm/applicators/text_form.h"
#include "mvvm/mvvm_extensions.h"

namespace corvane::MVVM::Runtime::Applicators {
namespace {

bool IsNumberType(const GenericType& type) {
  return type == GenericType::Of<float>() || type == GenericType::Of<std::int32_t>() ||
         type == GenericType::Of<double>() || type == GenericType::Of<std::int64_t>();
}

}  // namespace

void TextApplicator::Setup(engine::ui::Text* text, std::vector<Entry> entries, LerpSettings settings,
                           bool useBigNumbersFormatter) {
  // The old subscriptions belong to the old entries' members, so they go before the entries are
  // replaced.
  Unsubscribe();
  _text = text;
  _textParts = std::move(entries);
  _lerpSettings = std::move(settings);
  _useBigNumbersFormatter = useBigNumbersFormatter;
  Init();
  if (IsActiveAndEnabled()) {
    Subscribe();
    SendValues();
  }
}

void TextApplicator::Awake() { Init(); }

void TextApplicator::Init() {
  if (_useBigNumbersFormatter)
    _formatter = std::make_shared<BigNumbersFormatter>();
  else
    _formatter = std::make_shared<NumbersFormatter>();
  // Reset before the early exits below, so a missing text or a failed build leaves a null that
  // SetValue, SendValues and Update check for.
  _dynamicText.reset();
  if (!_text) return;
  _defaultText = _text->GetText();

  std::vector<DynamicText::TextBlockDefenition> definitions;
  definitions.reserve(_textParts.size());
  for (const Entry& e : _textParts) {
    DynamicText::TextBlockDefenition d;
    d.wildcart = e.wildcard.empty() ? _defaultText : e.wildcard;
    // An entry without a reference, or with a member of another type, keeps the block's defaults,
    // and its smooth flag is not passed on.
    if (e.property.HasReference() && IsNumberType(e.property.Member()->GetGenericType())) {
      d.isNumber = true;
      // With a maximum of 6, a setting of 9 becomes 6 and a setting of -1 becomes 0.
      d.digitsAfterPoint = engine::Mathf::Clamp(e.maxDigitsAfterPoint, 0, MAX_DIGITS_AFTER_POINT);
      d.smooth = e.smooth;
    }
    // Unbound entries get a definition too, so block k stays entry k, as SendValues relies on.
    definitions.push_back(std::move(d));
  }
  try {
    _dynamicText = std::make_unique<DynamicText>(_defaultText, definitions, _lerpSettings, _formatter);
  } catch (const engine::ArgumentException& e) {
    engine::Log::Exception(e, this);
    return;
  }
  _dynamicText->Changed.Add<&TextApplicator::WriteOutput>(this);
}

std::string TextApplicator::Text() const { return _text ? _text->GetText() : std::string(); }

void TextApplicator::SetFormatter(std::shared_ptr<NumbersFormatter> formatter) {
  _formatter = std::move(formatter);
  // A formatter given here lasts until the next Init, which creates one from the flag again.
  if (_dynamicText) _dynamicText->SetFormatter(_formatter);
}

void TextApplicator::SetValue(int dynamicBlockIndex, const Boxed& value, bool immediate) {
  if (!_dynamicText) return;
  _dynamicText->SetBlockValue(dynamicBlockIndex, value, immediate);
  _dynamicText->Update();
}

void TextApplicator::GetUsedMembers(std::vector<MemberReference>& out) {
  for (Entry& e : _textParts)
    if (e.property.HasReference()) out.push_back(MVVMExtensions::GetReference(e.property));
}

void TextApplicator::AfterModelBinded() {
  Subscribe();
  SendValues();
}

void TextApplicator::OnEnable() {
  DataModelApplicator::OnEnable();
  Subscribe();
  SendValues();
}

void TextApplicator::OnDisable() {
  DataModelApplicator::OnDisable();
  Unsubscribe();
}

void TextApplicator::Subscribe() {
  // Both OnEnable and AfterModelBinded come here; clearing first keeps an entry from being
  // notified twice for one change.
  Unsubscribe();
  for (Entry& e : _textParts) {
    if (!e.property.HasReference()) continue;
    DataModelProperty<>* member = e.property.Member();
    _subscriptions.push_back(member->VoidValueChanged().Subscribe<&TextApplicator::OnValueChanged>(this));
  }
}

void TextApplicator::Unsubscribe() { _subscriptions.clear(); }

void TextApplicator::SendValues() {
  if (!_dynamicText) return;
  for (std::size_t k = 0; k < _textParts.size(); ++k) {
    const Entry& entry = _textParts[k];
    if (!entry.property.HasReference()) continue;
    Boxed value = entry.property.ObjectValue();
    // The sum is boxed as a double whatever the member's type: an int 4 with offset 1 becomes "4",
    // then 4.0, then 5.0. A value without a text form passes on unchanged.
    if (entry.offset != 0 && IsNumberType(entry.property.Member()->GetGenericType()))
      if (std::optional<std::string> number = TextForm(value)) value = ParseDouble(*number) + entry.offset;
    _dynamicText->SetBlockValue(static_cast<int>(k), value, false);
  }
  // Runs once after the loop, when the bound blocks have their new values.
  _dynamicText->Update();
}

void TextApplicator::Update() {
  if (!_dynamicText) return;
  _dynamicText->Update(_lerpSettings.ignoreTimescale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
}

void TextApplicator::WriteOutput() {
  if (engine::ui::Text* text = _text.Get()) text->SetText(_dynamicText->Output());
  if (engine::ui::Text* duplicate = _textDuplicate.Get()) duplicate->SetText(_dynamicText->Output());
}

ENGINE_REGISTER_TYPE(TextApplicator, "TextApplicator");

}  // namespace corvane::MVVM::Runtime::Applicators
