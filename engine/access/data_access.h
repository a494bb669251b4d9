// A data access: the object through which the engine reads and writes the
// records of one table or query. Only what the value preparation of items
// reads is declared so far: the name the access gives in messages. An
// access is used by one thread at a time.
#pragma once

class CDataAccess {
 public:
  virtual ~CDataAccess() = default;
  // The name under which messages show the access (never null).
  virtual const wchar_t* vpszGetNom() const = 0;
};
