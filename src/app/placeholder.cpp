namespace qx { void appPlaceholder() {} }
