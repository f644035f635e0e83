#pragma once

#include <QWidget>

// Imagen de fondo de las ventanas del lanzador: degradado con una tubería
// estilizada, el título y un subtítulo.
class TPortada : public QWidget
{
    Q_OBJECT

public:
    TPortada(const QString& titulo, const QString& subtitulo, QWidget* padre);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString titulo_;
    QString subtitulo_;
};
