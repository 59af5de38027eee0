// DynamicText: an authored text whose wildcard pieces are filled with values. Each block
// definition names a wildcard; the first occurrence of each in the text becomes a dynamic
// block (later occurrences stay literal), the rest static blocks. Value k always fills the
// wildcard of definition k, whatever their order in the text. Number blocks animate toward
// new values (Lerper) and are written by a NumbersFormatter; the text is rebuilt only when a
// shown digit moves or an animation ends.
//
// Decision: definitions whose first occurrences overlap (a repeated wildcard included) are
// refused with an ArgumentException naming both wildcards.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "mvvm/applicators/numbers_formatter.h"
#include "mvvm/boxed.h"
#include "mvvm/data_model_applicator.h"

namespace corvane::MVVM::Runtime::Applicators {

class DynamicText {
 public:
  using LerpSettings = DataModelApplicator::LerpSettings;

  struct TextBlockDefenition {
    std::string wildcart;
    bool isNumber = false;
    int digitsAfterPoint = 0;
    bool smooth = false;
  };

  // Animates a shown number from its current value to a target over the settings' smooth
  // time (at once when not smooth).
  class Lerper {
   public:
    Lerper(const LerpSettings& settings, int maxDigitsAfterPoint, bool smooth);

    double Current() const { return _current; }
    double TargetValue() const { return _target; }
    void SetTargetValue(double value);
    int MaxDigitsAfterPoint() const { return _maxDigitsAfterPoint; }
    float Duration() const;
    // Whether Current moved by more than one unit of the last shown digit, or the
    // animation ended, in this step.
    bool Update(float delta);
    void CompleteLerp();
    static double Lerp(double a, double b, double t);

   private:
    double _start = 0;
    double _target = 0;
    double _current = 0;
    float _elapsedTime = 0;
    const LerpSettings* _lerpSettings;
    bool _smooth;
    int _maxDigitsAfterPoint;
  };

  class TextBlock {
   public:
    static TextBlock Static(std::string value);
    static TextBlock DynamicText();
    static TextBlock DynamicNumber(Lerper lerper, std::shared_ptr<const NumbersFormatter> formatter);

    bool IsDynamic() const { return _isDynamic; }
    bool IsNumber() const { return _isNumber; }
    Lerper* NumberLerper() { return _lerper ? &*_lerper : nullptr; }
    const Lerper* NumberLerper() const { return _lerper ? &*_lerper : nullptr; }
    const std::shared_ptr<const NumbersFormatter>& Formatter() const { return _formatter; }
    void SetFormatter(std::shared_ptr<const NumbersFormatter> formatter) { _formatter = std::move(formatter); }
    const std::string& Value() const { return _value; }

    void SetValue(const Boxed& value, bool immediate);
    void AppendTo(std::string& out) const;

   private:
    std::string _value;
    bool _isDynamic = false;
    bool _isNumber = false;
    std::optional<Lerper> _lerper;
    std::shared_ptr<const NumbersFormatter> _formatter;
  };

  // Fails with "Wildcart {w} not defined" when a wildcard is not in the text.
  DynamicText(std::string_view originalText, std::span<const TextBlockDefenition> blocks, const LerpSettings& settings,
              std::shared_ptr<const NumbersFormatter> formatter);
  ~DynamicText();
  DynamicText(const DynamicText&) = delete;
  DynamicText& operator=(const DynamicText&) = delete;

  const std::string& Output() const { return _stringBuilder; }
  engine::Event<> Changed;

  int DynamicBlockCount() const { return static_cast<int>(_dynamicBlockToIndex.size()); }
  const std::vector<TextBlock>& Blocks() const { return _textBlocks; }

  void SetBlocksValues(std::span<const Boxed> values);
  void SetBlockValue(int dynamicBlockIndex, const Boxed& value, bool immediate);
  void SetFormatter(std::shared_ptr<const NumbersFormatter> formatter);
  // Rebuilds the output and raises Changed.
  void Update();
  // Steps the number animations; rebuilds when one of them shows a change.
  void Update(float delta);

 private:
  LerpSettings _settings;
  std::string _stringBuilder;
  std::vector<TextBlock> _textBlocks;
  std::vector<int> _dynamicBlockToIndex;
};

}  // namespace corvane::MVVM::Runtime::Applicators
