/*
 * Builds the page pool once both a template and a content rectangle are known, and lays the pages
 * in use out in a row. Everything that touches pages depends on that pool: ActivePages gives an
 * empty list without it, while RequirePool throws.
 */
#include "components/pages/page_group.h"

#include "engine/type_registration.h"

namespace corvane::Components::Runtime::Pages {

void PageGroup::Setup(engine::Template* pageSource, engine::ui::RectTransform* content, float offset) {
  _pageSource = pageSource;
  _content = content;
  _offset = offset;
  // Awake returns early when source or content is missing, so it runs again here to build the
  // pool, replacing any earlier one.
  Awake();
}

void PageGroup::Awake() {
  _canvas = GetGameObject()->GetComponentInParent<engine::ui::Canvas>();
  // Authored without a source yet (a group set up from code).
  if (!_pageSource || !_content) return;
  if (_pagesPool) _pagesPool->Clear();
  _pagesPool = std::make_unique<Pooling::Runtime::ComponentRecordPool<Page>>(_pageSource.Get(), _content->GetGameObject());
  // Pages already below this object go into the new pool for reuse.
  for (Page* page : GetGameObject()->GetComponentsInChildren<Page>(true)) _pagesPool->Release(page);
}

void PageGroup::OnDestroy() {
  if (!_pagesPool) return;
  _pagesPool->Clear();
  _pagesPool.reset();
}

const std::vector<engine::Ref<Page>>& PageGroup::ActivePages() const {
  static const std::vector<engine::Ref<Page>> none;
  return _pagesPool ? _pagesPool->ActiveElements() : none;
}

void PageGroup::RequirePool() const {
  if (!_pagesPool) throw engine::InvalidOperationException(GetGameObject()->Name() + ": the page group has no page source or content.");
}

void PageGroup::AlignPages() {
  const auto& pages = ActivePages();
  for (std::size_t k = 0; k < pages.size(); ++k) {
    Page* page = pages[k].Get();
    if (!page) continue;
    auto* rect = page->GetComponent<engine::ui::RectTransform>();
    if (!rect) continue;
    // With an offset of 20 and a width of 300, page 2 sits at 2 x 320 = 640. A missing page still
    // uses up its k, leaving its slot empty.
    rect->SetAnchoredPosition({static_cast<float>(k) * (_offset + rect->GetRect().width), 0});
  }
}

ENGINE_REGISTER_TYPE(Page, "Page");
ENGINE_REGISTER_TYPE(PageGroup, "PageGroup");

}  // namespace corvane::Components::Runtime::Pages
