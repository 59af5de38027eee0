/*
 * Fills one typed handle from the model's hash cache. The handle is written in every case, so
 * without a model or a match it ends up empty instead of keeping an earlier member; only a missing
 * match is logged.
 */
#include "mvvm/data_model_interface.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace corvane::MVVM::Runtime {

void DataModelInterface::CacheMember(DataModelMemberReference& reference, std::int32_t guidHash,
                                     const char* handleName) {
  DataModelMember* found = nullptr;
  if (DataModel* model = _model.Get()) {
    if (!model->MembersCache().TryGetMember(guidHash, found))
      engine::Log::Error(fmt::format("<b>{0}</b>: Can't restore reference to member with guid hash {1} ({2})",
                                     "DataModelInterface", guidHash, handleName),
                         model);
  }
  reference.SetReference(found);
}

}  // namespace corvane::MVVM::Runtime
