/* A library someone plants in a folder under the name of a library a program needs: when the
   dynamic loader takes it, it leaves the file PLANTED-LIBRARY-RAN in the current folder. */
#include <fcntl.h>
#include <unistd.h>

__attribute__((constructor)) static void Planted(void) {
    int fd = open("PLANTED-LIBRARY-RAN", O_WRONLY | O_CREAT, 0600);
    if (fd >= 0)
        close(fd);
}
