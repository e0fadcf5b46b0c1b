// The single caret owner across all windows.
#pragma once

// Marks a widget as able to own the caret; the text control implements it.
class IEditable {
public:
    virtual ~IEditable() = default;
};

class GuiCaretManager {
public:
    void activate(IEditable* e) { m_owner = e; }
    void deactivate(IEditable* e);           // null clears; another editor leaves the owner alone
    bool allow(const IEditable* e) const { return e == m_owner; }
    IEditable* getOwner() const { return m_owner; }

private:
    IEditable* m_owner = nullptr;            // not owned
};
