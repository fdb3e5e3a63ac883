// The one home of the stb_image and stb_image_write implementations for the whole program:
// other code includes <stb_image.h> / <stb_image_write.h> without the IMPLEMENTATION switches.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
