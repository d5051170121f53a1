namespace qx { void uiPlaceholder() {} }
