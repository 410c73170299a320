// Deliberately empty: the library that opening the module is measured against.
