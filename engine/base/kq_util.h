// The engine's utility object: handed to the SQL component so that it can
// reach the engine's services without linking against the engine.
#pragma once

class IKQUtil {
 public:
  virtual ~IKQUtil() = default;
};

class CKQUtil : public IKQUtil {};
