#pragma once

#include <csignal>
#include <sys/resource.h>

// Mientras vive, ningún archivo del proceso puede crecer más allá de `bytes`:
// una escritura que lo pasaría falla como con el disco lleno (EFBIG). Simula un
// fallo a medias de la escritura sin necesitar un disco pequeño ni permisos.
class TLimiteArchivo
{
public:
    explicit TLimiteArchivo(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &antes);
        senalAntes = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = antes;
        limite.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limite);
    }

    ~TLimiteArchivo()
    {
        ::setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, senalAntes);
    }

    TLimiteArchivo(const TLimiteArchivo&) = delete;
    TLimiteArchivo& operator=(const TLimiteArchivo&) = delete;

private:
    rlimit antes{};
    void (*senalAntes)(int) = SIG_DFL;
};
