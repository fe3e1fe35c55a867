#pragma once
// The listener of a page scroller (the component on its event listener object that implements this): told when
// the current page changes and whenever a page is filled.
namespace engine {
class GameObject;
}
class qk2dUIScrollPage;

class IScrollPage {
public:
    virtual ~IScrollPage() = default;
    // After every change of the page index, with the page object that now shows that index.
    virtual void OnChangedPage(qk2dUIScrollPage* scrollPage, engine::GameObject* page, int pageIndex) = 0;
    // Whenever a page object is filled for a page index.
    virtual void OnUpdatePage(qk2dUIScrollPage* scrollPage, engine::GameObject* page, int pageIndex) = 0;
};
