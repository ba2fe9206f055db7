#pragma once

#include "Platform/Core/Component.h"
#include "Scripts/Engine/Colors/Colors.h"

namespace MainMenu {

// Gives the image or label on its object its colour from the colour
// scheme, and again at once whenever the player chooses another scheme.
class SchemeTint : public Platform::Component {
 public:
  enum class Role { ButtonBackground, Text, SubtleText, Accent };

  explicit SchemeTint(Role role_ = Role::Text) : role(role_) {}
  Role role;

  static Platform::Color ColorFor(Role role, const Engine::Colors::ColorScheme& scheme);

 protected:
  void Awake() override { Apply(); }
  void Update() override;

 private:
  void Apply();

  Engine::Colors::Colors::Scheme _applied = Engine::Colors::Colors::Scheme::Default;
};

}  // namespace MainMenu
