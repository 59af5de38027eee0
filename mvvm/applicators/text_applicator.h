// TextApplicator: shows data model members in a text by filling the wildcards of the text's
// authored content (see DynamicText). Entry k fills the wildcard of entry k; an entry with an
// empty wildcard stands for the whole authored text. Members whose value is a float, int,
// double or long become number blocks (animated when the entry is smooth, written by the
// NumbersFormatter or, with useBigNumbersFormatter, the BigNumbersFormatter); others show
// their text form. Any change of a member sends every value again. A number entry's offset is
// added to the member's value before it is shown (a count kept from 0 shown from 1).
//
// The applicators, the dynamic text and the formatters live in corvane::MVVM::Runtime::
// Applicators; the member sets (member_sets.h) in corvane::MVVM::Runtime.
//
// Decision: a wildcard missing from the text is reported (an exception line naming the
// applicator) when the applicator is created; it then shows its authored text unchanged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/fields.h"
#include "engine/ui/text.h"
#include "mvvm/applicators/dynamic_text.h"
#include "mvvm/applicators/numbers_formatter.h"
#include "mvvm/data_model_applicator.h"
#include "mvvm/handles/property.h"

namespace corvane::MVVM::Runtime::Applicators {

class TextApplicator : public DataModelApplicator {
 public:
  static constexpr int MAX_DIGITS_AFTER_POINT = 6;

  struct Entry {
    Property<> property;
    std::string wildcard;
    bool smooth = false;
    int maxDigitsAfterPoint = 0;
    double offset = 0;

    template <class S>
    static void DeclareFields(engine::FieldList<S>& f) {
      f.Add("property", &Entry::property)
          .Add("wildcard", &Entry::wildcard)
          .Add("smooth", &Entry::smooth)
          .Add("maxDigitsAfterPoint", &Entry::maxDigitsAfterPoint)
          .Add("offset", &Entry::offset);
    }
  };

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("textParts", &TextApplicator::_textParts)
        .Add("text", &TextApplicator::_text)
        .Add("textDuplicate", &TextApplicator::_textDuplicate)
        .Add("lerpSettings", &TextApplicator::_lerpSettings)
        .Add("useBigNumbersFormatter", &TextApplicator::_useBigNumbersFormatter);
  }

  // Authoring from code: sets the fields and builds the dynamic text again, as on creation.
  void Setup(engine::ui::Text* text, std::vector<Entry> entries, LerpSettings settings = {}, bool useBigNumbersFormatter = false);
  void SetTextDuplicate(engine::ui::Text* text) { _textDuplicate = text; }

  // The text component's current text.
  std::string Text() const;
  const std::shared_ptr<NumbersFormatter>& Formatter() const { return _formatter; }
  void SetFormatter(std::shared_ptr<NumbersFormatter> formatter);
  DynamicText* GetDynamicText() const { return _dynamicText.get(); }

  void SetValue(const Boxed& value) { SetValue(0, value, true); }
  void SetValue(int dynamicBlockIndex, const Boxed& value, bool immediate);

  void BeforeModelBinded() override { Unsubscribe(); }
  void GetUsedMembers(std::vector<MemberReference>& out) override;
  void AfterModelBinded() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override { Unsubscribe(); }

 private:
  void Init();
  void Subscribe();
  void Unsubscribe();
  void OnValueChanged() { SendValues(); }
  void SendValues();
  void WriteOutput();

  std::vector<Entry> _textParts;
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::ui::Text> _textDuplicate;
  LerpSettings _lerpSettings;
  bool _useBigNumbersFormatter = false;

  std::shared_ptr<NumbersFormatter> _formatter;
  std::string _defaultText;
  std::unique_ptr<DynamicText> _dynamicText;
  // The members subscribed to, so that exactly these are left again.
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace corvane::MVVM::Runtime::Applicators
