/*
 * Names the places text can take within its box.
 */
#pragma once

namespace Platform::Render {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

}  // namespace Platform::Render
