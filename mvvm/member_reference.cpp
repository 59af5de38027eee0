/*
 * Forwards binding reads and writes to the wrapped handle; these bodies sit here because they need
 * the full handle and provider types.
 */
#include "mvvm/member_reference.h"

#include "mvvm/handles/property.h"
#include "mvvm/member_interfaces.h"

namespace corvane::MVVM::Runtime {

void DefualtReference::Set(DataModelMember* member) { _handle->SetReference(member); }
DataModelMember* DefualtReference::Get() const { return _handle->Reference(); }

// The mode is read once, at construction, so a later change of the provider's mode does not reach
// this reference.
ValueProviderReference::ValueProviderReference(IValueProvider& provider)
    : _property(provider.InPropertyMode() ? &provider.GetProperty() : nullptr),
      _inPropertyMode(provider.InPropertyMode()) {}

void ValueProviderReference::Set(DataModelMember* member) {
  if (_inPropertyMode) _property->SetReference(member);
}

DataModelMember* ValueProviderReference::Get() const { return _inPropertyMode ? _property->Reference() : nullptr; }

}  // namespace corvane::MVVM::Runtime
