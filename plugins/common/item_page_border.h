#pragma once

// The border side an item editor's page offers the program: the border plug-in handed over to
// it, and the binding of the bound area's border to that plug-in's window, which the page drives.

#include "plugins/common/item_border_binding.h"

class ItemPageBorder
{
public:
    void SetBorderPlugin(BorderPluginFunctions* border, QWidget* borderEditor)
    {
        m_borderBinding.setPlugin(border, borderEditor);
    }
    BorderPluginFunctions* borderPlugin() const { return m_borderBinding.plugin(); }

protected:
    ItemBorderBinding m_borderBinding;
};
